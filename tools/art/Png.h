#pragma once

#include "tools/art/Image.h"

#include <cstdint>
#include <vector>

// The bytes of a PNG file of the picture: 8 bits per channel with alpha, no interlacing, each row
// unfiltered (flat tones compress best so), the image data compressed by zlib. The same picture
// always gives the same bytes. Raises std::runtime_error when zlib fails.
std::vector<uint8_t> EncodePng(const RgbaImage& image);
