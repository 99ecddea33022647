// The FLTK backend's application object: the display connection, the message loop and the boxes.
#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/fltk/FltkNative.h"
#include "platform/fltk/FltkOptions.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// FLTK 1.3 has no glyph fallback: text beyond ASCII needs a font that holds its glyphs. The
// leading blank selects the regular face (FLTK reads a first 'I', 'B' or 'P' as a style).
constexpr char kNonAsciiBoxFont[] = " IPAPGothic";

[[noreturn]] int DisplayLost(Display*) {
    // Without its display the program has nothing left to show; it ends as every run ends.
    std::fputs("The connection to the display was lost.\n", stderr);
    _exit(0);
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

Fl_Font BoxFont(const std::string& text) {
    return IsAscii(text) ? FL_HELVETICA : FltkFont(kNonAsciiBoxFont);
}

bool Showing(const TForm* form) {
    const TFormNative* n = form != nullptr ? form->Native() : nullptr;
    if (n == nullptr || !form->Visible()) {
        return false;
    }
    return n->host ? n->host->Alive() : n->window->shown();
}

} // namespace

template struct TNativeDeleter<TApplicationNative>;

void Backend::OpenDisplay(TApplication&, TNativePtr<TApplicationNative>& native) {
    // FLTK ends the process when it cannot open the display; open it here to report it instead.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const std::string name = XDisplayName(nullptr);
        throw Exception(name.empty() ? std::string("Cannot open the display: DISPLAY is not set.")
                                     : "Cannot open the display \"" + name + "\".");
    }
    FltkUseDefaultOptions();
    fl_open_display(display);
    // A lost server shows as a failed write before the I/O error handler can run.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(DisplayLost);
    native.reset(new TApplicationNative);
}

void Backend::RunMessageLoop(TApplication& app) {
    while (!app.Terminated() && Showing(app.MainForm())) {
        // With a time: Fl::wait() returns at once while FLTK shows no window of its own, as in a
        // host's window.
        Fl::wait(1e20);
    }
}

// The main form's window, hidden, leaves the screen now, not with the next request.
void Backend::EndMessageLoop(TApplication&) {
    if (fl_display != nullptr) {
        XFlush(fl_display);
    }
}

// FLTK's boxes are modal windows: none of the program's other windows takes input while one is
// up.
void Backend::ShowBox(TApplication&, TBoxKind kind, const std::string& caption,
                      const std::string& text) {
    fl_message_font(BoxFont(text), FL_NORMAL_SIZE);
    fl_message_title(caption.c_str());
    fl_close = "OK";
    switch (kind) {
    case TBoxKind::Error:
        fl_alert("%s", text.c_str());
        return;
    case TBoxKind::Message:
        fl_message("%s", text.c_str());
        return;
    }
}

// Each box has an event loop of its own that runs while it is shown; closed as by its close box,
// it returns.
void Backend::CloseBoxes(TApplication&) {
    std::vector<Fl_Window*> boxes;
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
        if (w->modal()) {
            boxes.push_back(w);
        }
    }
    for (Fl_Window* box : boxes) {
        box->do_callback();
    }
}
