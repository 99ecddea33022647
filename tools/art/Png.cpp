/*
 * Builds a PNG file in memory: the signature, then IHDR, one IDAT holding the zlib-compressed
 * rows, and IEND, each chunk framed by Chunk.
 */
#include "tools/art/Png.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace {

void Big32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A chunk is its data's length, the type, the data, and a CRC-32 over the type and data only,
// big-endian like every PNG number.
void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    Big32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Big32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The zlib stream of the raw bytes at zlib's best compression, which gives the same bytes for the
// same input every time.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& raw) {
    // compressBound gives room for the worst case; size then shrinks to the bytes compress2 wrote.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress a PNG file's image data");
    z.resize(size);
    return z;
}

} // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<uint8_t> header;
    Big32(header, uint32_t(image.width));
    Big32(header, uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    const size_t rowBytes = size_t(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(image.height));
    // Each row starts with its filter byte: a picture 2 wide and 3 high gives 3 * (1 + 8) = 27 raw
    // bytes.
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter type None
        const uint8_t* row = image.At(0, y);
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Compressed(raw));
    Chunk(png, "IEND", {});
    return png;
}
