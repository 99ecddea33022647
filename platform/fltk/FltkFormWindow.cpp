#include "platform/fltk/FltkFormWindow.h"

#include "platform/Messages.h"
#include "platform/TForm.h"
#include "platform/fltk/FltkState.h"
#include "platform/fltk/VirtualKey.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

namespace {

// Where a state word holds the mouse buttons and the modifier keys: FLTK's event state, or the
// server's.
struct StateBits {
    unsigned left, right, middle, shift, ctrl;
};
// How often and how many times a shown saver window checks that the manager has put it in place.
constexpr double kPlaceCheckSeconds = 0.2;
constexpr int kPlaceChecks = 25;

void CheckPlace(void* window) {
    static_cast<FltkFormWindow*>(window)->KeepAskingUntilPlaced();
}

constexpr StateBits kFltkState{FL_BUTTON1, FL_BUTTON3, FL_BUTTON2, FL_SHIFT, FL_CTRL};
constexpr StateBits kServerState{Button1Mask, Button3Mask, Button2Mask, ShiftMask, ControlMask};

// The MK_ bits of a mouse message.
TWParam MouseKeys(unsigned state, const StateBits& bits) {
    TWParam keys = 0;
    keys |= (state & bits.left) ? MK_LBUTTON : 0;
    keys |= (state & bits.right) ? MK_RBUTTON : 0;
    keys |= (state & bits.shift) ? MK_SHIFT : 0;
    keys |= (state & bits.ctrl) ? MK_CONTROL : 0;
    keys |= (state & bits.middle) ? MK_MBUTTON : 0;
    return keys;
}

// Where the pointer is on the screen, and the server's modifier and button state.
struct Pointer {
    int x = 0, y = 0;
    unsigned state = 0;
};

Pointer QueryPointer(Window window) {
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    Pointer p;
    XQueryPointer(fl_display, window, &root, &child, &p.x, &p.y, &windowX, &windowY, &p.state);
    return p;
}

// A window manager runs that keeps the EWMH's check window: the root names a window that names
// itself.
bool WindowManagerRuns() {
    const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False);
    auto checkWindow = [&](Window w) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window named = 0;
        if (XGetWindowProperty(fl_display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
            named = *reinterpret_cast<Window*>(data);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return named;
    };
    const Window named = checkWindow(RootWindow(fl_display, fl_screen));
    return named != 0 && checkWindow(named) == named;
}

// X's mouse button numbers beyond the three: the wheel's steps up, down, left and right, and the
// side buttons back and forward.
constexpr unsigned kWheelUp = 4, kWheelDown = 5, kWheelLeft = 6, kWheelRight = 7, kBack = 8,
                   kForward = 9;

// The message Windows sends for a press of X's mouse button number button, or none (msg 0) for a
// button it has no message for. The wheel's messages carry the pointer on the screen, the others
// in the form.
TMessage ButtonMessage(unsigned button, TWParam keys, TLParam client, TLParam screen) {
    switch (button) {
    case Button1:
        return TMessage{WM_LBUTTONDOWN, keys, client, 0};
    case Button2:
        return TMessage{WM_MBUTTONDOWN, keys, client, 0};
    case Button3:
        return TMessage{WM_RBUTTONDOWN, keys, client, 0};
    case kWheelUp:
        return TMessage{WM_MOUSEWHEEL, WheelParam(WHEEL_DELTA, keys), screen, 0};
    case kWheelDown:
        return TMessage{WM_MOUSEWHEEL, WheelParam(-WHEEL_DELTA, keys), screen, 0};
    case kWheelLeft:
        return TMessage{WM_MOUSEHWHEEL, WheelParam(-WHEEL_DELTA, keys), screen, 0};
    case kWheelRight:
        return TMessage{WM_MOUSEHWHEEL, WheelParam(WHEEL_DELTA, keys), screen, 0};
    case kBack:
        return TMessage{WM_XBUTTONDOWN, XButtonParam(XBUTTON1, keys), client, 0};
    case kForward:
        return TMessage{WM_XBUTTONDOWN, XButtonParam(XBUTTON2, keys), client, 0};
    default:
        return TMessage{};
    }
}

// The X button of FLTK's current wheel event.
unsigned WheelButton() {
    if (Fl::event_dy() != 0) {
        return Fl::event_dy() < 0 ? kWheelUp : kWheelDown;
    }
    return Fl::event_dx() < 0 ? kWheelLeft : kWheelRight;
}

// The pointer of FLTK's current event.
Pointer EventPointer() {
    return Pointer{Fl::event_x_root(), Fl::event_y_root(), unsigned(Fl::event_state())};
}

void CloseRequested(Fl_Widget* widget, void*) {
    // The window manager's close goes through the form, as WM_CLOSE does; FLTK hides nothing.
    auto* window = static_cast<FltkFormWindow*>(widget);
    TMessage m{WM_CLOSE, 0, 0, 0};
    window->Form()->Receive(m);
}

} // namespace

FltkFormWindow::FltkFormWindow(TForm* form, int x, int y, int w, int h)
    : Fl_Window(x, y, w, h), form_(form) {
    end();
    callback(CloseRequested);
}

FltkFormWindow::~FltkFormWindow() {
    Fl::remove_timeout(CheckPlace, this);
    FltkData().rawInput.Forget(this);
}

void FltkFormWindow::hide() {
    Fl::remove_timeout(CheckPlace, this);
    FltkData().rawInput.Forget(this);
    Fl_Window::hide();
}

bool FltkFormWindow::PaintPending() {
    return shown() && visible_r() && (damage() & ~FL_DAMAGE_CHILD) != 0;
}

void FltkFormWindow::PaintNow() {
    flush();
    clear_damage();
}

void FltkFormWindow::Send(uint32_t msg, TWParam wParam, TLParam lParam) {
    TMessage m{msg, wParam, lParam, 0};
    form_->Receive(m);
}

void FltkFormWindow::SendKey() {
    const uint32_t msg = (Fl::event_state() & FL_ALT) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    Send(msg, VirtualKeyFromFltk(Fl::event_key()), 1);
}

// The form measures from where it placed its window: a window manager or compositor that puts the
// window elsewhere (weston's frame sets it 32 pixels in) moves nothing that the form compares.
TLParam FltkFormWindow::FormPoint(int rootX, int rootY) const {
    return PointParam(rootX - form_->Left(), rootY - form_->Top());
}

void FltkFormWindow::SendButton(unsigned button) {
    const Pointer p = EventPointer();
    const TMessage m = ButtonMessage(button, MouseKeys(p.state, kFltkState), FormPoint(p.x, p.y),
                                     PointParam(p.x, p.y));
    if (m.Msg != 0) {
        Send(m.Msg, m.WParam, m.LParam);
    }
}

void FltkFormWindow::SendMove() {
    Send(WM_MOUSEMOVE, MouseKeys(unsigned(Fl::event_state()), kFltkState),
         FormPoint(Fl::event_x_root(), Fl::event_y_root()));
}

void FltkFormWindow::SendRawKey(unsigned keycode) {
    const Pointer p = QueryPointer(fl_xid(this));
    const KeySym sym = XkbKeycodeToKeysym(fl_display, KeyCode(keycode), 0, 0);
    Send((p.state & Mod1Mask) ? WM_SYSKEYDOWN : WM_KEYDOWN, VirtualKeyFromFltk(int(sym)), 1);
}

void FltkFormWindow::SendRawButton(unsigned button) {
    const Pointer p = QueryPointer(fl_xid(this));
    const TMessage m = ButtonMessage(button, MouseKeys(p.state, kServerState), FormPoint(p.x, p.y),
                                     PointParam(p.x, p.y));
    if (m.Msg != 0) {
        Send(m.Msg, m.WParam, m.LParam);
    }
}

void FltkFormWindow::SendRawMove() {
    const Pointer p = QueryPointer(fl_xid(this));
    Send(WM_MOUSEMOVE, MouseKeys(p.state, kServerState), FormPoint(p.x, p.y));
}

void FltkFormWindow::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    Send(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

int FltkFormWindow::handle(int event) {
    const int used = Fl_Window::handle(event);
    switch (event) {
    case FL_KEYDOWN:
        if (!used) {
            SendKey();
        }
        return 1;
    case FL_PUSH:
        if (!used) {
            SendButton(unsigned(Fl::event_button()));
        }
        return 1;
    case FL_MOUSEWHEEL:
        if (!used) {
            SendButton(WheelButton());
        }
        return 1;
    case FL_ENTER:
    case FL_MOVE:
    case FL_DRAG: {
        // Moves over a child control are the control's, as on Windows.
        for (int k = 0; k < children(); ++k) {
            if (child(k)->visible() && Fl::event_inside(child(k))) {
                return used;
            }
        }
        SendMove();
        return 1;
    }
    case FL_FOCUS:
        SetActive(true);
        return 1;
    case FL_UNFOCUS:
        // FLTK also unfocuses the window when the focus moves between its own controls.
        if (Fl::focus() == nullptr || !contains(Fl::focus())) {
            SetActive(false);
        }
        return 1;
    default:
        return used;
    }
}

void FltkFormWindow::draw() {
    // A control that redrew itself damages only itself: the form's paint would erase the others.
    if ((damage() & ~FL_DAMAGE_CHILD) == 0) {
        draw_children();
        return;
    }
    painting_ = true;
    Send(WM_ERASEBKGND, 0, 0);
    Send(WM_PAINT, 0, 0);
    if (children() > 0) {
        draw_children();
    }
    painting_ = false;
    if (!painted_) {
        painted_ = true;
        // Now it is viewable. A window manager may have kept the focus elsewhere (openbox does
        // for a window that appears after the user's last input), but a form that is shown is
        // the active window, and only a window with the focus learns that it lost it.
        if (!active_) {
            TakeFocus();
        }
        // Weston's window manager, busy, sometimes takes the window on without the full-screen
        // state that it asked for before, and sometimes misses the request made at once as well;
        // asked again once it has framed the window, it grants it.
        if (form_->Description().FormStyle == TFormStyle::fsStayOnTop) {
            AskAboveFullScreen();
            Fl::add_timeout(kPlaceCheckSeconds, CheckPlace, this);
        }
    }
}

void FltkFormWindow::TakeFocus() {
    XWindowAttributes a;
    // Under a window manager the window is mapped later, by the manager, which also focuses it.
    if (XGetWindowAttributes(fl_display, fl_xid(this), &a) == 0 || a.map_state != IsViewable) {
        return;
    }
    if (!WindowManagerRuns()) {
        XSetInputFocus(fl_display, fl_xid(this), RevertToParent, CurrentTime);
        return;
    }
    // A manager decides the focus itself, and a Wayland compositor's takes it back at once from a
    // window that took it unasked, which would then lose it. So it is asked, as at the user's
    // request (source 2), which openbox grants to a window that appeared after the user's last
    // input.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fl_xid(this);
    e.xclient.message_type = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void FltkFormWindow::KeepAboveFullScreen() {
    Atom states[] = {XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False),
                     XInternAtom(fl_display, "_NET_WM_STATE_FULLSCREEN", False)};
    // For a manager that reads the state when it takes the window on...
    XChangeProperty(fl_display, fl_xid(this), XInternAtom(fl_display, "_NET_WM_STATE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
    // ...and for one that already has.
    AskAboveFullScreen();
    XRaiseWindow(fl_display, fl_xid(this));
}

void FltkFormWindow::KeepAskingUntilPlaced() {
    if (!shown() || !WindowManagerRuns() || ++placeChecks_ > kPlaceChecks) {
        return;
    }
    XWindowAttributes a;
    Window child = 0;
    int x = 0, y = 0;
    if (XGetWindowAttributes(fl_display, fl_xid(this), &a) == 0 ||
        !XTranslateCoordinates(fl_display, fl_xid(this), a.root, 0, 0, &x, &y, &child)) {
        return;
    }
    if (x == form_->Left() && y == form_->Top() && a.width == form_->Width() &&
        a.height == form_->Height()) {
        return;
    }
    AskAboveFullScreen();
    XFlush(fl_display);
    Fl::repeat_timeout(kPlaceCheckSeconds, CheckPlace, this);
}

void FltkFormWindow::AskAboveFullScreen() {
    // The EWMH request to add each state.
    for (const char* added : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN"}) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = fl_xid(this);
        e.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1; // _NET_WM_STATE_ADD
        e.xclient.data.l[1] = long(XInternAtom(fl_display, added, False));
        e.xclient.data.l[3] = 1; // from an application
        XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
}
