#pragma once

#include <cstdint>
#include <string_view>

// Display resolution. Layouts are stored in pixels at 96 pixels per inch; a form scales its own to
// the display's when it loads it, and a window's canvas shows each of its pixels as a whole number
// of screen pixels, so that a picture drawn for 96 stays sharp.
namespace Dpi {

// The resolution that layouts are stored for: at it nothing is scaled.
inline constexpr int32_t Stored = 96;
// What a display's resolution is held to, half and ten times Stored; outside it lies no
// display's.
inline constexpr int32_t Lowest = 48, Highest = 960;

// a * b / c rounded half away from zero, as Windows' MulDiv rounds: (a * b ± c / 2) / c, the sign
// that of a * b. c > 0. Held to the 32-bit range.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// A length of a stored layout on a display of ppi pixels per inch.
inline int32_t Scale(int32_t length, int32_t ppi) {
    return MulDiv(length, ppi, Stored);
}

// How many screen pixels, on each axis, a canvas pixel takes: the whole part of ppi / 96, at
// least 1.
int32_t IntegerScale(int32_t ppi);

// ppi held to Lowest .. Highest.
int32_t Limit(int32_t ppi);

// The resolution that a text such as the X resource Xft.dpi gives ("192", "143.9"): a number,
// rounded to a whole one, from Lowest to Highest. Stored for an empty text, anything but a
// number, or one outside that range: no display has it, so it counts as no setting at all.
int32_t FromText(std::string_view text);

} // namespace Dpi
