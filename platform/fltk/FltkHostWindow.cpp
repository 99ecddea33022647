#include "platform/fltk/FltkHostWindow.h"

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/TForm.h"
#include "platform/fltk/FltkNative.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// FLTK's hidden window for selections and messages, made when the display opens; FLTK's headers
// declare it for FLTK's own sources only.
extern Window fl_message_window;

namespace {

FltkHostWindow* current = nullptr;

// The signals that end a hosted run reach the event loop through this pipe: a handler may do
// nothing but write to it.
int signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT};

void NoteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool CatchEndSignals() {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kEndSignals) {
        sigaction(s, &action, nullptr);
    }
    return true;
}

void ReleaseEndSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : kEndSignals) {
        sigaction(s, &action, nullptr);
    }
}

std::string Hex(Window w) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(w));
    return text;
}

} // namespace

FltkHostWindow::FltkHostWindow(TForm* form, Window window) : form_(form), window_(window) {}

FltkHostWindow* FltkHostWindow::Current() {
    return current;
}

std::unique_ptr<FltkHostWindow> FltkHostWindow::Attach(TForm* form, Window window) {
    if (window == 0) {
        window = RootWindow(fl_display, fl_screen);
    }
    std::unique_ptr<FltkHostWindow> host(new FltkHostWindow(form, window));
    current = host.get();
    host->previousErrors_ = XSetErrorHandler(FilterError);
    if (!host->Watch()) {
        return nullptr;
    }
    Fl::add_system_handler(HandleEvent, host.get());
    Fl::add_check(RunPaint, host.get());
    if (CatchEndSignals()) {
        Fl::add_fd(signalPipe[0], FL_READ, OnSignal, host.get());
    }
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
    Fl::remove_check(RunPaint, this);
    if (signalPipe[0] >= 0) {
        Fl::remove_fd(signalPipe[0]);
    }
    ReleaseEndSignals();
    if (gc_ != nullptr) {
        XFreeGC(fl_display, gc_);
    }
    XSetErrorHandler(previousErrors_);
    current = nullptr;
}

void FltkHostWindow::AskPaint(const TRect& rect, bool whole) {
    pending_ = Union(pending_, rect);
    if (whole) {
        form_->Native()->painted = false;
    }
}

void FltkHostWindow::Exposed(const XExposeEvent& e) {
    AskPaint(TRect{e.x, e.y, e.x + e.width, e.y + e.height}, false);
}

void FltkHostWindow::Configured(int width, int height) {
    if (width == size_.x && height == size_.y) {
        return;
    }
    size_ = TPoint{width, height};
    TMessage m{WM_SIZE, 0, SizeParam(width, height), 0};
    form_->Dispatch(m);
}

// A paint as a form's own window has one: the background message, then the paint, limited to
// the area asked for.
void FltkHostWindow::Paint() {
    TFormNative* n = form_->Native();
    paintArea_ = pending_;
    pending_ = TRect{};
    n->painting = true;
    TMessage erase{WM_ERASEBKGND, 0, 0, 0};
    form_->Dispatch(erase);
    TMessage paint{WM_PAINT, 0, 0, 0};
    form_->Dispatch(paint);
    n->painting = false;
    if (!n->painted) {
        n->painted = true;
        FltkReleaseDeferredTicks();
    }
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
    FltkHostWindow* host = current;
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

void FltkHostWindow::RunPaint(void* data) {
    auto* host = static_cast<FltkHostWindow*>(data);
    if (host->alive_ && !host->pending_.IsEmpty()) {
        host->Paint();
    }
}

void FltkHostWindow::OnSignal(int fd, void* data) {
    char bytes[16];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    TMessage close{WM_CLOSE, 0, 0, 0};
    static_cast<FltkHostWindow*>(data)->form_->Dispatch(close);
}
