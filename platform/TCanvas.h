#pragma once

#include "platform/Types.h"

#include <cstdint>

class TBitmap;
class TForm;

// How a copy combines the source's pixels with the destination's: Windows raster operations, by
// their numbers. The Win32 backend checks each number against the system's own.
enum TCopyMode : uint32_t {
    SRCCOPY = 0x00CC0020,  // destination = source
    SRCAND = 0x008800C6,   // destination = destination AND source
    SRCPAINT = 0x00EE0086, // destination = destination OR source
};

// A drawing surface: either a bitmap's or a window's. Copies onto it combine source and destination
// by CopyMode (SRCCOPY, SRCAND or SRCPAINT). All clipping happens here, once, against both the
// source and the destination, so callers may pass rectangles that reach past any edge.
class TCanvas {
public:
    explicit TCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
    explicit TCanvas(TForm* form) : form_(form) {}

    // Copies Source of canvas from to Dest of this canvas, scaling when the sizes differ.
    // The source must be a bitmap's canvas: nothing reads back from a window.
    void CopyRect(const TRect& Dest, TCanvas* from, const TRect& Source);
    // Draws the whole bitmap with its top-left corner at (x, y), at its own size.
    void Draw(int32_t x, int32_t y, TBitmap* bitmap);
    // Draws the whole bitmap scaled to fill Dest: its averages over 4 x 4 squares, which take the
    // ordered dither of an 8-bit picture back to the colours it stands for, averaged once more
    // the same way and interpolated bilinearly. A side shorter than 7 pixels is not averaged.
    void StretchDraw(const TRect& Dest, TBitmap* bitmap);

    TBitmap* Bitmap() const { return bitmap_; }
    TForm* Form() const { return form_; }

    TCopyMode CopyMode = SRCCOPY;

private:
    TBitmap* bitmap_ = nullptr;
    TForm* form_ = nullptr;
};
