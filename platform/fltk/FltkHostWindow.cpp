#include "platform/fltk/FltkHostWindow.h"

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/TForm.h"
#include "platform/fltk/FltkState.h"

#include <FL/Fl.H>

#include <cstdio>

// FLTK's hidden window for selections and messages, made when the display opens; FLTK's headers
// declare it for FLTK's own sources only.
extern Window fl_message_window;

namespace {

std::string Hex(Window w) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(w));
    return text;
}

} // namespace

FltkHostWindow::FltkHostWindow(TForm* form, Window window) : form_(form), window_(window) {}

std::unique_ptr<FltkHostWindow> FltkHostWindow::Attach(TForm* form, Window window) {
    if (window == 0) {
        window = RootWindow(fl_display, fl_screen);
    }
    std::unique_ptr<FltkHostWindow> host(new FltkHostWindow(form, window));
    FltkData().host = host.get();
    host->previousErrors_ = XSetErrorHandler(FilterError);
    if (!host->Watch()) {
        return nullptr;
    }
    Fl::add_system_handler(HandleEvent, host.get());
    Fl::add_check(Settle, host.get());
    return host;
}

// Selects the window's exposures and structure for this client beside what it already selected
// there (the root window's, for FLTK), then learns its size and visual. Once the selection stands,
// the window's destruction cannot go unnoticed.
bool FltkHostWindow::Watch() {
    XWindowAttributes a{};
    // FLTK's own window is none that a host lends: an id that names it was another client's, whose
    // ids went to this connection when that client ended.
    if (window_ == fl_message_window || XGetWindowAttributes(fl_display, window_, &a) == 0) {
        alive_ = false;
        return false;
    }
    XSelectInput(fl_display, window_, a.your_event_mask | ExposureMask | StructureNotifyMask);
    if (XGetWindowAttributes(fl_display, window_, &a) == 0 || !alive_) {
        alive_ = false;
        return false;
    }
    if (a.c_class == InputOnly) {
        throw Exception("The window " + Hex(window_) + " takes no drawing.");
    }
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(a.visual);
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(fl_display, VisualIDMask, &wanted, &count);
    if (found == nullptr || count < 1) {
        throw Exception("The window " + Hex(window_) +
                        " has a visual that the server does not list.");
    }
    visual_ = found[0];
    XFree(found);
    const std::optional<FltkPixelFormat> format = FltkPixelFormat::Of(visual_);
    if (!format) {
        throw Exception("The window " + Hex(window_) + " has a colour map of its own, which " +
                        "this program cannot draw with.");
    }
    format_ = *format;
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(fl_display, window_, GCGraphicsExposures, &values);
    size_ = TPoint{a.width, a.height};
    return true;
}

FltkHostWindow::~FltkHostWindow() {
    Fl::remove_system_handler(HandleEvent);
    Fl::remove_check(Settle, this);
    if (gc_ != nullptr) {
        XFreeGC(fl_display, gc_);
    }
    XSetErrorHandler(previousErrors_);
    FltkData().host = nullptr;
}

void FltkHostWindow::AskPaint(const TRect& rect) {
    pending_ = pending_.United(rect);
}

void FltkHostWindow::Exposed(const XExposeEvent& e) {
    AskPaint(TRect::OfSize(e.width, e.height).Translated(e.x, e.y));
}

// Settle hands the form the last size.
void FltkHostWindow::Configured(int width, int height) {
    size_ = TPoint{width, height};
    form_->NoteParentSize(size_);
}

// A paint as a form's own window has one: the background message, then the paint, limited to
// the area asked for.
void FltkHostWindow::PaintNow() {
    paintArea_ = pending_;
    pending_ = TRect{};
    painting_ = true;
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    form_->Receive(erase);
    TMessage paint{WM_PAINT, 0, 0, 0};
    form_->Receive(paint);
    painting_ = false;
}

int FltkHostWindow::HandleEvent(void* event, void* data) {
    auto* host = static_cast<FltkHostWindow*>(data);
    const XEvent& e = *static_cast<const XEvent*>(event);
    if (e.xany.window != host->window_) {
        return 0;
    }
    switch (e.type) {
    case Expose:
        host->Exposed(e.xexpose);
        return 1;
    case ConfigureNotify:
        host->Configured(e.xconfigure.width, e.xconfigure.height);
        return 1;
    case DestroyNotify:
        host->alive_ = false;
        return 1;
    default:
        return 0;
    }
}

// An error about the window means that it went before its destruction was seen: the run is over.
// Every other error is the previous handler's.
int FltkHostWindow::FilterError(Display* display, XErrorEvent* error) {
    FltkHostWindow* host = FltkData().host;
    if (host != nullptr && error->resourceid == host->window_ &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        host->alive_ = false;
        return 0;
    }
    if (host != nullptr && host->previousErrors_ != nullptr) {
        return host->previousErrors_(display, error);
    }
    return 0;
}

// Runs when the event loop has taken in every event the server sent and is about to wait: the
// window's last size, if it changed, reaches the form, then the paint. A window that went ends the
// loop before either.
void FltkHostWindow::Settle(void* data) {
    auto* host = static_cast<FltkHostWindow*>(data);
    if (!host->alive_) {
        return;
    }
    host->form_->SettleParentSize();
    if (host->PaintPending()) {
        host->PaintNow();
    }
}
