#pragma once

#include "platform/Backend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An off-screen raster of 0x00RRGGBB pixels, rows top to bottom: what the canvases copy from and
// composite onto. Every raster, loaded or created, has this one format, so saving and restoring a
// rectangle is always exact.
//
// Its pixels live in memory that the backend lends where it has some (Backend::LendPixels: memory
// that the window system reads as it is), else in plain memory.
class TRaster {
public:
    TRaster() = default;
    TRaster(const TRaster&) = delete;
    TRaster& operator=(const TRaster&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Resizing keeps the pixels of the part that both sizes share; new pixels are black.
    // Negative sizes count as 0.
    void SetWidth(int32_t width) { SetSize(width, height_); }
    void SetHeight(int32_t height) { SetSize(width_, height); }
    void SetSize(int32_t width, int32_t height);
    // Takes this size without keeping any picture, reusing the memory it holds where that is
    // enough: for a raster that is written whole after every reshape. Negative sizes count as 0.
    void Reshape(int32_t width, int32_t height);

    uint32_t* ScanLine(int32_t y) { return pixels_ + std::size_t(y) * std::size_t(width_); }
    const uint32_t* ScanLine(int32_t y) const {
        return pixels_ + std::size_t(y) * std::size_t(width_);
    }
    uint32_t Pixel(int32_t x, int32_t y) const { return ScanLine(y)[x]; }
    void SetPixel(int32_t x, int32_t y, uint32_t c) { ScanLine(y)[x] = c; }
    void Fill(uint32_t c);

    // Exchanges size and pixels with other, copying nothing.
    void Swap(TRaster& other) noexcept;

    // The backend's memory that the pixels live in; nullptr for plain memory.
    const TPixelsNative* Lent() const { return lent_.get(); }

private:
    // Memory for count pixels, all 0, in place of what the raster holds.
    void Allocate(std::size_t count);

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t* pixels_ = nullptr; // plain_'s or lent_'s
    std::size_t capacity_ = 0;   // pixels that fit there
    std::vector<uint32_t> plain_;
    TNativePtr<TPixelsNative> lent_;
};
