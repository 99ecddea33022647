#pragma once

#include "platform/Types.h"
#include "platform/fltk/FltkPixelFormat.h"

#include <FL/x.H>

#include <memory>

class TForm;

// The window of another program that a form is shown in, as the X11 screen-saver hosts lend one
// (XScreenSaver and its preview, MATE's screen saver, xsecurelock). The form draws straight into
// it, with its visual and depth, as those hosts' own savers do: a window of the form's own inside
// it would take the input that the host expects to see and would need to follow its size. Of the
// window it selects only its exposures and its structure (size, destruction), which any number of
// clients may select beside the one that owns it; it never creates, maps, moves, resizes,
// reparents or destroys it.
//
// There is one per process (FltkState::host): its size is the process's screen.
class FltkHostWindow {
public:
    // Watches window (0: the root window) for form. Nothing when there is no such window; raises
    // Exception for a window that cannot be drawn into.
    static std::unique_ptr<FltkHostWindow> Attach(TForm* form, Window window);
    ~FltkHostWindow();
    FltkHostWindow(const FltkHostWindow&) = delete;
    FltkHostWindow& operator=(const FltkHostWindow&) = delete;

    Window Id() const { return window_; }
    GC Gc() const { return gc_; }
    const XVisualInfo& Visual() const { return visual_; }
    const FltkPixelFormat& Format() const { return format_; }
    TPoint Size() const { return size_; }
    // False once the window is destroyed, or an X error says that it is gone.
    bool Alive() const { return alive_; }

    // Asks for a paint of rect (window coordinates), delivered from the event loop.
    void AskPaint(const TRect& rect);
    // Waits for a paint, which PaintNow runs at once.
    bool PaintPending() const { return alive_ && !pending_.IsEmpty(); }
    void PaintNow();
    // Inside a paint, and the area that it covers.
    bool Painting() const { return painting_; }
    const TRect& PaintArea() const { return paintArea_; }

private:
    FltkHostWindow(TForm* form, Window window);
    bool Watch();
    void Exposed(const XExposeEvent& e);
    void Configured(int width, int height);

    static int HandleEvent(void* event, void* data);
    static int FilterError(Display* display, XErrorEvent* error);
    static void Settle(void* data);

    TForm* form_;
    Window window_;
    GC gc_ = nullptr;
    XVisualInfo visual_{};
    FltkPixelFormat format_;
    TPoint size_; // as the server last told it
    bool alive_ = true;
    bool painting_ = false;
    TRect pending_;   // what the next paint covers
    TRect paintArea_; // what the running paint covers
    int (*previousErrors_)(Display*, XErrorEvent*) = nullptr;
};
