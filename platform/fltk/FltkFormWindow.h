#pragma once

#include "platform/Types.h"
#include "platform/fltk/FltkRawInput.h"

#include <FL/Fl_Window.H>

#include <cstdint>

class TForm;

// The X window of a form: turns FLTK's events into the form's window messages. A plain
// Fl_Window: the form keeps its own back buffer, and nothing is drawn but what the form presents.
class FltkFormWindow : public Fl_Window, public FltkRawInputTarget {
public:
    FltkFormWindow(TForm* form, int x, int y, int w, int h);
    ~FltkFormWindow() override;

    TForm* Form() const { return form_; }
    int handle(int event) override;
    void draw() override;
    void hide() override;

    // Holds the input focus, as far as the form knows.
    bool Active() const { return active_; }
    // Inside a paint, which reaches only the area that it covers.
    bool Painting() const { return painting_; }
    // Shown, and waits for a paint of the form (more than a control's own).
    bool PaintPending();
    // Runs that paint now, as FLTK's event loop would before it waits.
    void PaintNow();

    // Gives the window the input focus when it is viewable: a bare X server gives it none, and a
    // window manager may not; a running manager is asked for it.
    void TakeFocus();
    // Asks the window manager, where one runs, to keep the window above the others and to show it
    // full screen on its monitor, without a frame: the window already has the monitor's place and
    // size, which a Wayland compositor's manager would otherwise frame and place as it likes.
    void KeepAboveFullScreen();
    // Asks a running window manager again for both states.
    void AskAboveFullScreen();
    // Asks again while the window is not yet where the form placed it, a few times at most: a
    // busy manager may take the window on without the full-screen state and leave it framed.
    void KeepAskingUntilPlaced();

    // The messages of input that reached the screen but not this window (another client's grab
    // took it). The pointer's position and the modifiers are the server's at the time of sending.
    bool TakesRawInput() override { return shown() && active_; }
    void SendRawKey(unsigned keycode) override;
    void SendRawButton(unsigned button) override;
    void SendRawMove() override;

private:
    void Send(uint32_t msg, TWParam wParam, TLParam lParam);
    TLParam FormPoint(int rootX, int rootY) const;
    void SendKey();
    // A press of X's mouse button number button; the wheel's steps are buttons 4 to 7.
    void SendButton(unsigned button);
    void SendMove();
    void SetActive(bool active);

    TForm* form_;
    bool active_ = false;   // holds the input focus
    bool painting_ = false; // inside draw()
    bool painted_ = false;  // the first paint has run
    int placeChecks_ = 0;   // times KeepAskingUntilPlaced has looked
};
