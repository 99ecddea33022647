#include "tools/art/Image.h"

#include "tools/art/Palette.h"
#include "tools/art/Png.h"

#include <fstream>
#include <stdexcept>

namespace {

class Bytes {
public:
    void U8(unsigned v) { data.push_back(uint8_t(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8(v >> 8 & 0xFF);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    std::vector<uint8_t> data;
};

void InfoHeader(Bytes& out, int width, int height, int bits, uint32_t imageSize) {
    out.U32(40);
    out.U32(uint32_t(width));
    out.U32(uint32_t(height));
    out.U16(1);
    out.U16(unsigned(bits));
    out.U32(0);
    out.U32(imageSize);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(0);
}

int Stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

void Rows(Bytes& out, const IndexImage& image, int bits) {
    const int stride = Stride(image.width, bits);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < image.width; ++x) {
            const unsigned v = image.At(x, y);
            const int bit = x * bits;
            row[size_t(bit / 8)] |= uint8_t(v << (8 - bits - bit % 8));
        }
        out.data.insert(out.data.end(), row.begin(), row.end());
    }
}

void Save(const std::string& path, const Bytes& dib, bool fileHeader, uint32_t bitsOffset) {
    Bytes out;
    if (fileHeader) {
        out.U8('B');
        out.U8('M');
        out.U32(uint32_t(dib.data.size() + 14));
        out.U32(0);
        out.U32(bitsOffset + 14);
    }
    out.data.insert(out.data.end(), dib.data.begin(), dib.data.end());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data.data()), std::streamsize(out.data.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

void WriteBitmap8(const std::string& path, const IndexImage& image) {
    Bytes dib;
    InfoHeader(dib, image.width, image.height, 8, uint32_t(Stride(image.width, 8) * image.height));
    for (const Rgb8& c : Palette::Shared()) {
        dib.U8(c.b);
        dib.U8(c.g);
        dib.U8(c.r);
        dib.U8(0);
    }
    Rows(dib, image, 8);
    Save(path, dib, true, 40 + 256 * 4);
}

void WriteBitmap1(const std::string& path, const IndexImage& image) {
    Bytes dib;
    InfoHeader(dib, image.width, image.height, 1, uint32_t(Stride(image.width, 1) * image.height));
    dib.U32(0x00000000);
    dib.U32(0x00FFFFFF);
    Rows(dib, image, 1);
    Save(path, dib, true, 40 + 2 * 4);
}

namespace {

// A bitmap of an icon file: the header with the height of colour and mask rows together, the
// pixels as B, G, R, A bottom row first, then the mask that older systems draw with.
std::vector<uint8_t> IconBitmap(const RgbaImage& image) {
    const int w = image.width;
    const int h = image.height;
    const uint32_t maskStride = uint32_t(Stride(w, 1));
    Bytes dib;
    InfoHeader(dib, w, h * 2, 32, uint32_t(w * h * 4) + maskStride * uint32_t(h));
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = image.At(x, y);
            dib.U8(p[2]);
            dib.U8(p[1]);
            dib.U8(p[0]);
            dib.U8(p[3]);
        }
    IndexImage transparent(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            transparent.At(x, y) = image.At(x, y)[3] == 0 ? 1 : 0;
    Rows(dib, transparent, 1);
    return dib.data;
}

} // namespace

void WriteIcon(const std::string& path, const std::vector<RgbaImage>& images) {
    std::vector<std::vector<uint8_t>> stored;
    for (const RgbaImage& image : images)
        stored.push_back(image.width < 256 ? IconBitmap(image) : EncodePng(image));

    Bytes file;
    file.U16(0);
    file.U16(1); // an icon
    file.U16(unsigned(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // 256 pixels are written as 0.
        file.U8(unsigned(images[i].width) & 0xFF);
        file.U8(unsigned(images[i].height) & 0xFF);
        file.U8(0); // no colour table
        file.U8(0);
        file.U16(1);
        file.U16(32);
        file.U32(uint32_t(stored[i].size()));
        file.U32(offset);
        offset += uint32_t(stored[i].size());
    }
    for (const std::vector<uint8_t>& s : stored)
        file.data.insert(file.data.end(), s.begin(), s.end());
    Save(path, file, false, 0);
}

void WritePng(const std::string& path, const RgbaImage& image) {
    Bytes file;
    file.data = EncodePng(image);
    Save(path, file, false, 0);
}
