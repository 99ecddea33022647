#pragma once

#include <cstdint>
#include <span>

class TRaster;

// Decodes a DIB without file header (BITMAPINFOHEADER, colour table, rows bottom-up) into raster,
// 8-bit pixels through the colour table and 1-bit pixels through their two entries. Raises
// Exception naming name when the data is malformed.
void DecodeDib(std::span<const uint8_t> dib, TRaster& raster, const char* name);
