#pragma once

#include "platform/CopyMode.h"
#include "platform/Types.h"

#include <cstdint>

class TRaster;

// Compositing between rasters: each function writes the pixels of visible, a rectangle inside dst,
// from src, combining them with dst's by mode. Callers clip: every pixel of visible lies inside
// dst and takes a source pixel inside src.
namespace Compose {

// A 1:1 copy: pixel (x, y) of visible takes source pixel (x + dx, y + dy).
void Copy(TRaster& dst, const TRect& visible, const TRaster& src, int32_t dx, int32_t dy,
          TCopyMode mode);

// Nearest-neighbour scaling of s of src to d of dst: a pixel of visible takes the source pixel at
// its proportional position.
void Scale(TRaster& dst, const TRect& visible, const TRect& d, const TRaster& src, const TRect& s,
           TCopyMode mode);

// The whole of src smoothed and scaled to d of dst with a bilinear filter.
void Stretch(TRaster& dst, const TRect& visible, const TRect& d, const TRaster& src,
             TCopyMode mode);

} // namespace Compose
