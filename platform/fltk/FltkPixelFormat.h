#pragma once

#include "platform/Types.h"

#include <FL/x.H>

#include <array>
#include <cstdint>
#include <optional>

// How an X visual's pixels are made from our 0x00RRGGBB words: the words themselves where the
// visual takes them as they are; FLTK's image drawing for FLTK's own visual, as its windows have
// always been drawn; and for any other TrueColor visual (a host's window may have one of its own,
// 16 bits deep or 32 with alpha), the words put together from its masks, every bit outside them
// set, so that an alpha channel shows opaque.
class FltkPixelFormat {
public:
    enum class Kind { Ours, Fltk, Masks };

    // Nothing for a visual that none of the three serves (colour maps of a visual other than
    // FLTK's).
    static std::optional<FltkPixelFormat> Of(const XVisualInfo& visual);

    Kind Which() const { return kind_; }
    // The X pixel of a colour. Kind::Fltk asks FLTK, which may allocate it in its colour map.
    unsigned long Pixel(TColor c) const;
    // Kind::Masks: the pixel of one of our words.
    uint32_t FromOurs(uint32_t word) const {
        return red_[(word >> 16) & 0xFF] | green_[(word >> 8) & 0xFF] | blue_[word & 0xFF] | rest_;
    }

private:
    Kind kind_ = Kind::Ours;
    std::array<uint32_t, 256> red_{}, green_{}, blue_{};
    uint32_t rest_ = 0;
};
