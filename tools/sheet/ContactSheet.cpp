// Lays every committed picture out on one sheet for review: each frame drawn over the sky through
// its mask as the saver draws it, the raw sprites and masks, the logo, the background as the
// saver shows it, the desktop icon at each size and the Windows programs' icon. Usage:
// glacimo-contact-sheet ASSETS-FOLDER OUTPUT.ppm
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size())
        throw std::runtime_error("short file");
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// Reads an uncompressed bitmap of 1, 4 or 8 bits; rows 0 to height - 1 when height is given (an
// icon's colour rows, which its mask rows follow).
Picture ReadDib(const std::vector<uint8_t>& b, size_t at, int height = 0) {
    Picture p;
    p.width = int(Read32(b, at + 4));
    p.height = height > 0 ? height : int(Read32(b, at + 8));
    const int bits = int(b.at(at + 14));
    const size_t table = at + 40;
    const size_t rows = table + (size_t(1) << bits) * 4;
    const size_t stride = size_t((p.width * bits + 31) / 32 * 4);
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const size_t bit = size_t(x) * size_t(bits);
            const uint8_t byte = b.at(rows + size_t(p.height - 1 - y) * stride + bit / 8);
            const unsigned v = unsigned(byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = Read32(b, table + v * 4) & 0xFFFFFF;
        }
    return p;
}

std::vector<uint8_t> Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Picture LoadBitmap(const std::string& path) {
    return ReadDib(Load(path), 14);
}

// A checkerboard square for the transparent ground of the icons.
uint32_t Ground(int x, int y) {
    return ((x / 8 + y / 8) % 2) ? 0xC0C0C0 : 0x808080;
}

// The Windows icon, one 32 x 32 picture of 4 bits after the icon directory, over the
// checkerboard where its mask shows the ground.
Picture LoadWindowsIcon(const std::string& path) {
    const std::vector<uint8_t> b = Load(path);
    const size_t at = Read32(b, 18);
    Picture p = ReadDib(b, at, 32);
    const size_t mask = at + 40 + 16 * 4 + 16 * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (b.at(mask + size_t(31 - y) * 4 + size_t(x / 8)) >> (7 - x % 8) & 1)
                p.pixels[size_t(y) * 32 + size_t(x)] = Ground(x, y);
    return p;
}

uint32_t ReadBig32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size())
        throw std::runtime_error("short file");
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An icon PNG as the art generator writes it (RGBA, rows unfiltered), laid over a checkerboard
// so that its transparent ground shows.
Picture LoadIconPng(const std::string& path) {
    const std::vector<uint8_t> b = Load(path);
    Picture p;
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 8 <= b.size();) {
        const size_t length = ReadBig32(b, at);
        const std::string type(b.begin() + std::ptrdiff_t(at + 4),
                               b.begin() + std::ptrdiff_t(at + 8));
        if (type == "IHDR") {
            p.width = int(ReadBig32(b, at + 8));
            p.height = int(ReadBig32(b, at + 12));
        } else if (type == "IDAT") {
            z.insert(z.end(), b.begin() + std::ptrdiff_t(at + 8),
                     b.begin() + std::ptrdiff_t(at + 8 + length));
        }
        at += 12 + length;
    }
    const size_t row = size_t(p.width) * 4 + 1;
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096)
        throw std::runtime_error("not an icon PNG: " + path);
    std::vector<uint8_t> raw(row * size_t(p.height));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, z.data(), uLong(z.size())) != Z_OK || size != raw.size())
        throw std::runtime_error("not an icon PNG: " + path);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = &raw[size_t(y) * row + 1 + size_t(x) * 4];
            const unsigned ground = Ground(x, y) & 0xFF;
            uint32_t pixel = 0;
            for (int k = 0; k < 3; ++k)
                pixel = pixel << 8 | (c[k] * c[3] + ground * (255u - c[3]) + 127) / 255;
            p.pixels.push_back(pixel);
        }
    return p;
}

class Sheet {
public:
    Sheet(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0x303030) {}
    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * size_t(width) + size_t(x)] = c;
    }
    void Draw(const Picture& p, int x0, int y0, int scale) {
        for (int y = 0; y < p.height * scale; ++y)
            for (int x = 0; x < p.width * scale; ++x)
                Put(x0 + x, y0 + y, p.At(x / scale, y / scale));
    }
    void Save(const std::string& path) const {
        std::ofstream file(path, std::ios::binary);
        file << "P6\n" << width << ' ' << height << "\n255\n";
        for (const uint32_t c : pixels) {
            const char rgb[3] = {char(c >> 16 & 0xFF), char(c >> 8 & 0xFF), char(c & 0xFF)};
            file.write(rgb, 3);
        }
        if (!file)
            throw std::runtime_error("cannot write " + path);
    }
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

// The sky at the size it is drawn at, half its stored size, as the saver shows it: each pixel the
// average of the 4 x 4 square of the stored picture around it, which undoes the dither.
Picture Smoothed(const Picture& sky) {
    Picture p{sky.width / 2, sky.height / 2, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int v = 2 * y - 1; v <= 2 * y + 2; ++v)
                for (int u = 2 * x - 1; u <= 2 * x + 2; ++u) {
                    const uint32_t c =
                        sky.At(std::clamp(u, 0, sky.width - 1), std::clamp(v, 0, sky.height - 1));
                    for (int k = 0; k < 3; ++k)
                        sum[k] += c >> (16 - 8 * k) & 0xFF;
                }
            p.pixels.push_back((sum[0] + 8) / 16 << 16 | (sum[1] + 8) / 16 << 8 |
                               (sum[2] + 8) / 16);
        }
    return p;
}

// The frame as the saver draws it: the scene ANDed with the mask, then ORed with the sprite.
Picture OverSky(const Picture& sky, int sx, int sy, const Picture& sprite, const Picture& mask) {
    Picture p{sprite.width, sprite.height, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back((sky.At(sx + x, sy + y) & mask.At(x, y)) | sprite.At(x, y));
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: glacimo-contact-sheet ASSETS-FOLDER OUTPUT.ppm\n";
        return 2;
    }
    try {
        const std::string assets = argv[1];
        const Picture sky = Smoothed(LoadBitmap(assets + "/BACK.bmp"));
        const Picture logo = LoadBitmap(assets + "/LOGO.bmp");
        Sheet sheet(6 * 290 + 10, 1200);
        int top = 10;
        for (const std::string build : {"build1", "build2"}) {
            for (int k = 0; k < 6; ++k) {
                const std::string n = std::to_string(k);
                const Picture sprite = LoadBitmap(assets + "/" + build + "/P" + n + ".bmp");
                const Picture mask = LoadBitmap(assets + "/" + build + "/M" + n + ".bmp");
                const int left = 10 + k * 290;
                sheet.Draw(OverSky(sky, 60 + k * 80, 40 + k * 60, sprite, mask), left, top, 2);
                sheet.Draw(sprite, left, top + 205, 1);
                sheet.Draw(mask, left + 142, top + 205, 1);
            }
            top += 320;
        }
        sheet.Draw(logo, 10, top, 2);
        // The Windows icon below the logo, as it is and enlarged four times.
        const Picture windowsIcon = LoadWindowsIcon(assets + "/MAINICON.ico");
        sheet.Draw(windowsIcon, 10, top + 300, 1);
        sheet.Draw(windowsIcon, 52, top + 300, 4);
        sheet.Draw(sky, 740, top, 1);
        // The icon at every size, and the small ones enlarged four times.
        sheet.Draw(LoadIconPng(assets + "/icons/glacimo-256.png"), 1400, top, 1);
        int left = 1400;
        int enlarged = 1400;
        for (const int size : {16, 24, 32, 48}) {
            const Picture icon =
                LoadIconPng(assets + "/icons/glacimo-" + std::to_string(size) + ".png");
            sheet.Draw(icon, left, top + 266, 1);
            left += size + 10;
            if (size < 48) {
                sheet.Draw(icon, enlarged, top + 324, 4);
                enlarged += size * 4 + 10;
            }
        }
        sheet.Save(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "glacimo-contact-sheet: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
