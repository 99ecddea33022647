#include "tools/art/Palette.h"

#include <algorithm>
#include <cstdint>

namespace {

std::array<Rgb8, 256> MakeShared() {
    std::array<Rgb8, 256> t{};
    const Rgb8 low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                          {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                          {192, 220, 192}, {166, 202, 240}};
    const Rgb8 high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                           {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                           {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 10; ++i) {
        t[size_t(i)] = low[i];
        t[size_t(246 + i)] = high[i];
    }
    for (int i = 10; i < 246; ++i)
        t[size_t(i)] = {uint8_t(i % 8 * 32), uint8_t(i / 8 % 8 * 32), uint8_t(i / 64 * 64)};
    return t;
}

// Weighted for the eye's greater sensitivity to green.
double Distance(Rgb c, Rgb8 p) {
    const double dr = c.r - p.r;
    const double dg = c.g - p.g;
    const double db = c.b - p.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// 4 x 4 Bayer thresholds, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A fixed offset in 0..1 for the 4 x 4 cell at (cx, cy), hashed from its place: the same on
// every machine, with no period.
double CellOffset(int cx, int cy) {
    uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cy) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (h >> 8) / 16777216.0;
}

} // namespace

const std::array<Rgb8, 256>& Palette::Shared() {
    static const std::array<Rgb8, 256> table = MakeShared();
    return table;
}

uint8_t Palette::Nearest(Rgb c, int first, int last) {
    const auto& t = Shared();
    int best = first;
    double bestDistance = Distance(c, t[size_t(first)]);
    for (int i = first + 1; i <= last; ++i) {
        const double d = Distance(c, t[size_t(i)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

uint8_t Palette::Dithered(Rgb c, int x, int y) {
    // Every 4 x 4 square takes each of the sixteen thresholds once, so its average is the colour
    // to within a sixteenth of the cube's step. The cell's offset varies which sixteenth a
    // colour rounds to from cell to cell, so that a smooth gradient averages to fine noise
    // rather than to bands a sixteenth apart.
    const double t = (kBayer[y & 3][x & 3] + CellOffset(x >> 2, y >> 2)) / 16.0 - 0.5;
    // The cube's steps: 32 in red and green, 64 in blue.
    const Rgb d{c.r + t * 32, c.g + t * 32, c.b + t * 64};
    return Nearest(d);
}

const std::array<Rgb8, 16>& Palette::Icon() {
    static const std::array<Rgb8, 16> table = {{{0, 0, 0},
                                                {128, 0, 0},
                                                {0, 128, 0},
                                                {128, 128, 0},
                                                {0, 0, 128},
                                                {128, 0, 128},
                                                {0, 128, 128},
                                                {192, 192, 192},
                                                {128, 128, 128},
                                                {255, 0, 0},
                                                {0, 255, 0},
                                                {255, 255, 0},
                                                {0, 0, 255},
                                                {255, 0, 255},
                                                {0, 255, 255},
                                                {255, 255, 255}}};
    return table;
}

uint8_t Palette::NearestIcon(Rgb c) {
    const auto& t = Icon();
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (Distance(c, t[size_t(i)]) < Distance(c, t[size_t(best)]))
            best = i;
    return uint8_t(best);
}
