#pragma once

#include "platform/CopyMode.h"
#include "platform/Types.h"

#include <cstdint>

class TPresenter;
class TRaster;

// A drawing surface: either a raster's or a window's. Copies onto a raster composite source and
// destination by CopyMode; copies onto a window present the source as it is, from the back buffer
// that the window shows. All clipping happens here, once, against both the source and the
// destination, so callers may pass rectangles that reach past any edge.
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

    // Between BeginUpdate and the matching EndUpdate, copies onto a window reach it at
    // EndUpdate, with the source as it then stands, and two that overlap, from one raster at one
    // place, go as their bounding rectangle where that is no larger than both: a penguin's old and
    // new places, one upload. Outside the copies the window shows the raster already, so what
    // reaches the window is the same pixels. A raster's canvas copies at once.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    TCopyMode CopyMode = SRCCOPY;

private:
    // A rectangle of a raster on its way to the window: dest of the window shows the raster's
    // rectangle of the same size whose top-left corner is (sx, sy).
    struct TPresentation {
        const TRaster* raster = nullptr;
        TRect dest;
        int32_t sx = 0, sy = 0;
    };

    void Copy(const TRect& Dest, const TRaster& src, const TRect& Source);
    void Present(const TPresentation& p);
    void SendPending();

    TRaster* raster_ = nullptr;
    TPresenter* window_ = nullptr;
    int updating_ = 0;
    TPresentation pending_;
};
