#pragma once

// The FLTK backend's state behind the platform classes. Only the FLTK backend's files include it.
#include "platform/Types.h"
#include "platform/fltk/FltkFormWindow.h"
#include "platform/fltk/FltkHostWindow.h"

#include <FL/Enumerations.H>

#include <chrono>
#include <memory>
#include <string>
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

    // Inside a paint, which reaches only the area it covers.
    bool Painting() const { return host ? host->Painting() : window->Painting(); }
};

struct TApplicationNative {};

// Its timeout goes with it.
struct TTimerNative {
    ~TTimerNative();

    TTimer* timer = nullptr;
    std::chrono::steady_clock::time_point due; // when the pending timeout falls due
};

inline Fl_Color FltkColor(TColor c) {
    return fl_rgb_color(RedOf(c), GreenOf(c), BlueOf(c));
}

// FLTK's index of the font of this name (FLTK's form: a leading 'B' for bold, ' ' for regular),
// given to FLTK on first use.
Fl_Font FltkFont(const std::string& name);
