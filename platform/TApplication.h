#pragma once

#include "platform/Backend.h"
#include "platform/Exception.h"
#include "platform/TComponent.h"
#include "platform/TEventReport.h"

#include <memory>
#include <string>
#include <vector>

class TForm;

// The application object: owns the forms, runs the message loop and shows the standard boxes. Its
// forms, and their controls and timers, report to it.
class TApplication : public TComponent, public TEventReport {
public:
    TApplication();
    ~TApplication() override; // destroys the forms, the main form last

    // Opens the connection to the window system. Raises Exception when there is none.
    void Initialize();

    std::string Title; // captions the boxes; starts as the platform's default title

    // Creates a form of class F into reference, constructed from this application and args; the
    // first form created becomes the main form.
    template <class F, class... Args> void CreateForm(F*& reference, const Args&... args) {
        auto form = std::make_unique<F>(this, args...);
        reference = form.get();
        AddForm(std::move(form));
        reference->DoCreate();
    }
    // Creates a form of class F into reference, inside parent, a window that another program owns
    // and lends it (0: the root window), as VCL's CreateParented does; the first form created
    // becomes the main form. From here on the application shows no box: that program holds the
    // keyboard and the pointer, so nobody could dismiss one. What a box would say goes to standard
    // error as one line, after the title. Raises Exception when there is no such window. args go
    // to the form's constructor, as with CreateForm.
    template <class F, class... Args>
    void CreateParentedForm(F*& reference, TWindowHandle parent, const Args&... args) {
        boxesToConsole_ = true;
        auto form = std::make_unique<F>(this, args...);
        form->SetParentWindow(parent);
        reference = form.get();
        AddForm(std::move(form));
        reference->DoCreate();
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and delivers messages until Terminate. Returns at once without a main
    // form.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The standard error box: message as text, Title as caption, an error icon and OK.
    void ShowException(const std::exception& e);
    // The simple message box: text, one OK button, Title as caption; returns when dismissed.
    void MessageBox(const std::string& text);
    // True while a box is open and runs its own loop.
    bool BoxOpen() const { return openBoxes_ > 0; }

    // The system asks the program to end (Backend::CatchEndRequests). The main form closes as by
    // its close box, so that nothing is kept that its user did not confirm, the message loop
    // ends, or does not start, and every open box closes as by its close box, so that the handler
    // that opened it goes on to its end.
    void EndRequested();

    void ReportException(const std::exception& e) noexcept override;
    bool ReportClose(const TForm& form) override;
    // While a box is open a tick is dropped: its user is answering the box, and a tick handler
    // that fails would open one more on every tick. Otherwise each form first hears the last size
    // of a window lent to it, then gets the paint it waits for: a tick never finds a paint
    // pending, so the scene's first tick finds what the first paint saved.
    bool PrepareTick() override;

    TApplicationNative* Native() const { return native_.get(); }

    // The title the platform gives a program that sets none: the file name of path without its
    // directory, cut at its first full stop, all characters but the first lower-cased.
    static std::string TitleFromPath(const std::string& path);

private:
    void AddForm(std::unique_ptr<TForm> form);
    void ShowBox(TBoxKind kind, const std::string& text);
    void ToConsole(const std::string& text) const;

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool boxesToConsole_ = false;
    int openBoxes_ = 0;
    TNativePtr<TApplicationNative> native_;
};

// The process's one application object, set by the platform's start-up.
extern TApplication* Application;
