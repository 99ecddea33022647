#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of palette indices, rows top to bottom.
struct IndexImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;

    IndexImage(int w, int h, uint8_t fill = 0)
        : width(w), height(h), index(size_t(w) * size_t(h), fill) {}
    uint8_t& At(int x, int y) { return index[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t At(int x, int y) const { return index[size_t(y) * size_t(width) + size_t(x)]; }
};

// A picture in 32-bit colour with alpha: red, green, blue and alpha bytes for each pixel, rows top
// to bottom, colours not multiplied by alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    RgbaImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

// Windows bitmap files: 8 bits with the shared table, 1 bit with black and white, and an icon file
// of one 16-colour picture with its transparency mask (1 = transparent); and PNG files. Raise
// std::runtime_error on I/O failure.
void WriteBitmap8(const std::string& path, const IndexImage& image);
void WriteBitmap1(const std::string& path, const IndexImage& image);
void WriteIcon(const std::string& path, const IndexImage& colours, const IndexImage& transparent);
void WritePng(const std::string& path, const RgbaImage& image);
