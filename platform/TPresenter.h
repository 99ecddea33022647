#pragma once

#include "platform/Types.h"

#include <cstdint>

class TRaster;

// What a window's canvas copies onto: a window that shows rectangles of a raster. A form is one.
class TPresenter {
public:
    // The size of the window's client area in the canvas's pixels, as (width, height).
    virtual TPoint ClientSize() const = 0;
    // Shows the rectangle of raster whose top-left corner is (sx, sy) at dest of the window, at
    // its own size in the canvas's pixels. Inside a paint it reaches the invalid area only.
    // Callers clip.
    virtual void Present(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy) = 0;
    // Returns once the window has taken in every rectangle shown so far, whose rasters may then
    // be written again; until then they are not. The canvas calls it when it has sent what an
    // update gathered, and after each rectangle that it sends outside an update.
    virtual void FinishPresents() {}

protected:
    ~TPresenter() = default;
};
