#pragma once

#include "platform/Backend.h"
#include "platform/TComponent.h"

#include <cstdint>

class TEventReport;

// Fires OnTimer every Interval milliseconds while Enabled, from the message loop only. Ticks that
// fall due while the program is busy merge into one; a tick never interrupts another event.
class TTimer : public TComponent {
public:
    // What escapes OnTimer goes to report.
    explicit TTimer(TEventReport& report);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t ms);

    // Runs OnTimer; an exception escaping it goes to the error box.
    void Fire();

    TNotifyEvent OnTimer;

private:
    TEventReport& report_;
    bool enabled_ = false;
    uint32_t interval_ = 1000;
    TNativePtr<TTimerNative> native_;
};
