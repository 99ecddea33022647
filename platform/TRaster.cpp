#include "platform/TRaster.h"

#include <algorithm>
#include <cstring>
#include <utility>

void TRaster::SetSize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    const int32_t keepWidth = std::min(width, width_);
    const int32_t keepHeight = std::min(height, height_);
    for (int32_t y = 0; keepWidth > 0 && y < keepHeight; ++y) {
        std::memcpy(pixels.data() + size_t(y) * size_t(width), ScanLine(y),
                    size_t(keepWidth) * sizeof(uint32_t));
    }
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
}

void TRaster::Reshape(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(size_t(width_) * size_t(height_));
}

void TRaster::Fill(uint32_t c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void TRaster::Swap(TRaster& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    pixels_.swap(other.pixels_);
}
