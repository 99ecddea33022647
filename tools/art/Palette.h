#pragma once

#include "tools/art/Canvas.h"

#include <array>
#include <cstdint>

struct Rgb8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// The 256 colours that every 8-bit picture carries: the twenty static colours of the system
// palette at both ends and a regular 8 x 8 x 4 cube between them.
class Palette {
public:
    static const std::array<Rgb8, 256>& Shared();
    // The nearest colour among indices first..last of the shared table.
    static uint8_t Nearest(Rgb c, int first = 0, int last = 255);
    // Nearest colour after an ordered-dither offset for the pixel (x, y). The dither's cells are
    // 4 x 4: any 4 x 4 square of a flat colour averages to that colour within a sixteenth of the
    // cube's step, and the saver's stretch takes those averages before it interpolates.
    static uint8_t Dithered(Rgb c, int x, int y);
    // The sixteen standard colours of a 16-colour icon, and the nearest of them.
    static const std::array<Rgb8, 16>& Icon();
    static uint8_t NearestIcon(Rgb c);
};
