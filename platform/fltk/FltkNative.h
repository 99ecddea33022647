#pragma once

// The FLTK backend's state behind the platform classes. Only the FLTK backend's files include it.
#include "platform/Types.h"
#include "platform/fltk/FltkFormWindow.h"
#include "platform/fltk/FltkHostWindow.h"

#include <FL/Enumerations.H>

#include <chrono>
#include <memory>
#include <vector>

class TTimer;

struct TFormNative {
    std::unique_ptr<FltkFormWindow> window; // the form's own X window; or
    std::unique_ptr<FltkHostWindow> host;   // the window of another program that it is shown in
    // Present's R, G, B buffer where the visual does not take our pixels as they are: at most
    // kConvertBytes, reused, so that a tick allocates nothing and a full-screen paint needs no
    // second screen's worth of memory.
    std::vector<unsigned char> pixels;
    static constexpr int kConvertBytes = 1 << 20;
    const void* advised = nullptr; // the pixels last advised to live in huge pages
    bool painting = false;         // inside a paint, which reaches only the area it covers
    // The paint that shows the whole scene has run: the first one, and in a host's window also
    // each one asked for after the scene was built anew. Ticks wait for it.
    bool painted = false;
    bool active = false; // holds the input focus

    Fl_Window* Window() const { return window.get(); }
};

struct TApplicationNative {
    int japaneseFont = -1; // FLTK font index of the boxes' font for non-ASCII text, once set
};

// Its timeout goes with it.
struct TTimerNative {
    ~TTimerNative();

    TTimer* timer = nullptr;
    std::chrono::steady_clock::time_point due; // when the pending timeout falls due
    bool firing = false;                       // inside OnTimer (a box it opened runs a loop)
};

// Hands out the ticks that fell due before the first paint; the form calls it after that paint.
void FltkReleaseDeferredTicks();

// Sets FLTK's options to its defaults without its preference files; before any widget exists.
void FltkUseDefaultOptions();

inline Fl_Color FltkColor(TColor c) {
    return fl_rgb_color(RedOf(c), GreenOf(c), BlueOf(c));
}
