#pragma once

#include "platform/CopyMode.h"
#include "platform/Types.h"

#include <cstdint>

class TPresenter;
class TRaster;

// A drawing surface: either a raster's or a window's. Copies onto a raster composite source and
// destination by CopyMode; copies onto a window present the source as it is. All clipping happens
// here, once, against both the source and the destination, so callers may pass rectangles that
// reach past any edge.
class TCanvas {
public:
    explicit TCanvas(TRaster* raster) : raster_(raster) {}
    explicit TCanvas(TPresenter* window) : window_(window) {}

    // Copies Source of canvas from to Dest of this canvas, scaling when the sizes differ; a window
    // takes the part of the two rectangles' common size, unscaled. The source must be a raster's
    // canvas: nothing reads back from a window.
    void CopyRect(const TRect& Dest, TCanvas* from, const TRect& Source);
    // Draws the whole bitmap with its top-left corner at (x, y), at its own size.
    void Draw(int32_t x, int32_t y, const TRaster* bitmap);
    // Draws the whole bitmap scaled to fill Dest: its averages over 4 x 4 squares, which take the
    // ordered dither of an 8-bit picture back to the colours it stands for, averaged once more
    // the same way and interpolated bilinearly. A side shorter than 7 pixels is not averaged. A
    // window takes no stretched drawing.
    void StretchDraw(const TRect& Dest, const TRaster* bitmap);

    TCopyMode CopyMode = SRCCOPY;

private:
    void Copy(const TRect& Dest, const TRaster& src, const TRect& Source);

    TRaster* raster_ = nullptr;
    TPresenter* window_ = nullptr;
};
