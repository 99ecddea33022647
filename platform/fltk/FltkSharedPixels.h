#pragma once

#include "platform/TRaster.h"

#include <FL/x.H>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

// A raster's pixels in a segment of System V shared memory that the X server has attached as well
// (MIT-SHM): a rectangle of it reaches a window as one XShmPutImage, which carries no pixels
// through the connection and copies none on this side. Lent to the large rasters (the back buffer,
// a band of an enlarged present) where the server offers the extension to a client on its own
// machine; everywhere else rasters keep plain memory and go through XPutImage.
//
// The segment is marked for removal as soon as this process has attached it: it goes with the
// last process that detaches it, however this one ends.
struct TPixelsNative {
    ~TPixelsNative();

    XShmSegmentInfo segment{};
    bool serverAttached = false;
};

namespace FltkSharedPixels {

// The least raster, in pixels, that gets shared memory: smaller ones (frames, masks, saves) are
// never presented, and each segment costs a round trip to the server.
inline constexpr std::size_t kLendFrom = std::size_t(64) * 1024;

// Shows the w x h rectangle of raster at (sx, sy) at (x, y) of drawable, whose visual takes our
// pixels as they are (FltkPixelFormat::Kind::Ours). The raster's pixels are lent; the server
// reads them until Finish returns.
void Put(Drawable drawable, GC gc, const XVisualInfo& visual, const TRaster& raster, int sx, int sy,
         int x, int y, int w, int h);
// Returns once the server has read every rectangle that Put sent.
void Finish();

} // namespace FltkSharedPixels
