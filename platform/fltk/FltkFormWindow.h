#pragma once

#include "platform/Types.h"

#include <FL/Fl_Window.H>

#include <cstdint>

class TForm;

// The X window of a form: turns FLTK's events into the form's window messages. A plain
// Fl_Window: the form keeps its own back buffer, and nothing is drawn but what the form presents.
class FltkFormWindow : public Fl_Window {
public:
    FltkFormWindow(TForm* form, int x, int y, int w, int h);
    ~FltkFormWindow() override;

    TForm* Form() const { return form_; }
    int handle(int event) override;
    void draw() override;
    void hide() override;

    // Holds the input focus, as far as the form knows.
    bool Active() const;

    // Gives the window the input focus when it is viewable: a bare X server gives it none, and a
    // window manager may not; a running manager is asked for it.
    void TakeFocus();
    // Asks the window manager, where one runs, to keep the window above the others and to show it
    // full screen on its monitor, without a frame: the window already has the monitor's place and
    // size, which a Wayland compositor's manager would otherwise frame and place as it likes.
    void KeepAboveFullScreen();
    // Asks a running window manager again for both states.
    void AskAboveFullScreen();

    // The messages of input that reached the screen but not this window (another client's grab
    // took it): a key by its X key code, a button by its number (the wheel's steps and the side
    // buttons among them), a move. The pointer's position
    // and the modifiers are the server's at the time of sending.
    void SendRawKey(unsigned keycode);
    void SendRawButton(unsigned button);
    void SendRawMove();

private:
    void Send(uint32_t msg, TWParam wParam, TLParam lParam);
    TLParam FormPoint(int rootX, int rootY) const;
    void SendKey();
    // A press of X's mouse button number button; the wheel's steps are buttons 4 to 7.
    void SendButton(unsigned button);
    void SendMove();
    void SetActive(bool active);

    TForm* form_;
};
