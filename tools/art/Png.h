#pragma once

#include "tools/art/Image.h"

#include <cstdint>
#include <vector>

// The bytes of a PNG file of the picture: 8 bits per channel with alpha, no interlacing, each row
// unfiltered, the image data in stored (uncompressed) deflate blocks. Every reader takes that, and
// the same picture always gives the same bytes.
std::vector<uint8_t> EncodePng(const RgbaImage& image);
