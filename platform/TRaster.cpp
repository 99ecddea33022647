/*
 * Manages a raster's pixel memory. Allocate takes backend-lent storage where it can get it, else a
 * plain vector. SetSize builds a new raster, copies the shared top-left part and swaps it in.
 * Reshape allocates only when the capacity is too small, and keeps no picture.
 */
#include "platform/TRaster.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Nothing changes when the allocation fails.
void TRaster::Allocate(std::size_t count) {
    TNativePtr<TPixelsNative> lent;
    if (count > 0) {
        lent = Backend::LendPixels(count);
    }
    std::vector<uint32_t> plain;
    if (!lent) {
        plain.assign(count, 0);
    }
    // plain.data() stays valid after the swap below, because swapping vectors exchanges their
    // buffers without moving them.
    pixels_ = lent ? Backend::PixelsOf(*lent) : plain.data();
    capacity_ = count;
    plain_.swap(plain);
    lent_.swap(lent);
}

void TRaster::SetSize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    // Building into a separate raster leaves this one whole if allocation throws. For example,
    // going from 4x3 to 2x5 copies the first two pixels of each of the three old rows.
    TRaster resized;
    resized.Allocate(size_t(width) * size_t(height));
    resized.width_ = width;
    resized.height_ = height;
    const int32_t keepWidth = std::min(width, width_);
    const int32_t keepHeight = std::min(height, height_);
    for (int32_t y = 0; keepWidth > 0 && y < keepHeight; ++y) {
        std::memcpy(resized.ScanLine(y), ScanLine(y), size_t(keepWidth) * sizeof(uint32_t));
    }
    Swap(resized);
}

void TRaster::Reshape(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t count = size_t(width) * size_t(height);
    if (count > capacity_) {
        Allocate(count);
    }
    width_ = width;
    height_ = height;
}

void TRaster::Fill(uint32_t c) {
    std::fill(pixels_, pixels_ + size_t(width_) * size_t(height_), c);
}

void TRaster::Swap(TRaster& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(pixels_, other.pixels_);
    std::swap(capacity_, other.capacity_);
    plain_.swap(other.plain_);
    lent_.swap(other.lent_);
}
