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

// The pixels of s of src as blocks of scale x scale pixels filling the whole of dst: dst pixel
// (x, y) takes src pixel (s.Left + min(x / scale, w - 1), s.Top + min(y / scale, h - 1)), w and h
// being s's size, so that where dst reaches past s's enlarged size its last column and row
// repeat. Callers clip: s is not empty and lies inside src.
void Enlarge(TRaster& dst, const TRaster& src, const TRect& s, int32_t scale);

} // namespace Compose
