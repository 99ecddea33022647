#pragma once

#include <exception>

class TForm;

// What the platform's event sources report upward. The application implements it; a form is made
// with it and hands it to its controls and timers, which so need to know nothing above them.
class TEventReport {
public:
    // Shows what escaped an event handler in the error box.
    virtual void ReportException(const std::exception& e) noexcept = 0;
    // The form is closing. True when it is the main form, whose closing ends the message loop;
    // any other form hides.
    virtual bool ReportClose(const TForm& form) = 0;
    // A timer fell due: false when the tick is dropped, true once what must reach the forms
    // before a tick has reached them.
    virtual bool PrepareTick() = 0;

protected:
    ~TEventReport() = default;
};

// Runs fn and reports what escapes it: what the platform does around every event handler it calls.
template <class Fn> void Guarded(TEventReport& report, Fn&& fn) noexcept {
    try {
        fn();
    } catch (const std::exception& e) {
        report.ReportException(e);
    }
}
