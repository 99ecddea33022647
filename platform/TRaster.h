#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An off-screen raster of 0x00RRGGBB pixels, rows top to bottom: what the canvases copy from and
// composite onto. Every raster, loaded or created, has this one format, so saving and restoring a
// rectangle is always exact.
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

    uint32_t* ScanLine(int32_t y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const uint32_t* ScanLine(int32_t y) const {
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    uint32_t Pixel(int32_t x, int32_t y) const { return ScanLine(y)[x]; }
    void SetPixel(int32_t x, int32_t y, uint32_t c) { ScanLine(y)[x] = c; }
    void Fill(uint32_t c);

    // Exchanges size and pixels with other, copying nothing.
    void Swap(TRaster& other) noexcept;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};
