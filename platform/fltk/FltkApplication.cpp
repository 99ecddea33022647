// The FLTK backend's application object: the display connection, the message loop and the boxes.
#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/fltk/FltkNative.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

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

void ChooseBoxFont(TApplicationNative* n, const std::string& text) {
    if (IsAscii(text)) {
        fl_message_font(FL_HELVETICA, FL_NORMAL_SIZE);
        return;
    }
    if (n->japaneseFont < 0) {
        n->japaneseFont = FL_FREE_FONT;
        Fl::set_font(Fl_Font(n->japaneseFont), kNonAsciiBoxFont);
    }
    fl_message_font(Fl_Font(n->japaneseFont), FL_NORMAL_SIZE);
}

void PrepareBox(TApplicationNative* n, const std::string& title, const std::string& text) {
    ChooseBoxFont(n, text);
    fl_message_title(title.c_str());
    fl_close = "OK";
}

// A host's window stays as its owner keeps it.
void HideMainForm(TForm* form) {
    const TFormNative* n = form != nullptr ? form->Native() : nullptr;
    if (n != nullptr && n->window && n->window->shown()) {
        n->window->hide();
        XFlush(fl_display);
    }
}

bool Showing(const TForm* form) {
    const TFormNative* n = form != nullptr ? form->Native() : nullptr;
    if (n == nullptr || !form->Visible()) {
        return false;
    }
    return n->host ? n->host->Alive() : n->window->shown();
}

void ShowBox(TApplication& app, const std::string& text, void (*box)(const char*, ...)) {
    if (app.Native() == nullptr) {
        // No display, so no box: the message goes where a user started the program from.
        std::fprintf(stderr, "%s: %s\n", app.Title.c_str(), text.c_str());
        return;
    }
    PrepareBox(app.Native(), app.Title, text);
    box("%s", text.c_str());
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
    HideMainForm(app.MainForm());
}

void Backend::EndMessageLoop(TApplication& app) {
    HideMainForm(app.MainForm());
}

void Backend::ShowErrorBox(TApplication& app, const std::string& text) {
    ShowBox(app, text, fl_alert);
}

void Backend::ShowMessageBox(TApplication& app, const std::string& text) {
    ShowBox(app, text, fl_message);
}
