/*
 * Gives the art tests their own readers for the stored pictures, kept apart from the decoder being
 * tested. DibView reads a DIB whose 14-byte file header is gone: a 40-byte info header, then the
 * colour table in 4-byte entries, then the pixel rows, bottom row first. ReadPng checks each
 * chunk, joins the IDAT data and inflates it with zlib. Faults go through gtest's ADD_FAILURE or
 * EXPECT, and reading goes on with an empty picture or a view of height 0, so later loops do
 * nothing. The other helpers find asset files and spell out the expected shared colour table.
 */
#include "assets/tests/ArtFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

// Little-endian, the byte order of BMP and ICO fields; the caller keeps at + 3 inside b.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Only the span is kept, so the bytes must outlive the view. Under 40 bytes the fields stay zero,
// so Width and Height are 0.
DibView::DibView(std::span<const uint8_t> bytes) : bytes_(bytes) {
    if (bytes.size() < 40) {
        ADD_FAILURE() << "a DIB of " << bytes.size() << " bytes";
        return;
    }
    // The eleven fields in the order and at the offsets of the 40-byte info header.
    fields_ = {ReadU32(bytes, 0),  int32_t(ReadU32(bytes, 4)),  int32_t(ReadU32(bytes, 8)),
               ReadU16(bytes, 12), ReadU16(bytes, 14),          ReadU32(bytes, 16),
               ReadU32(bytes, 20), int32_t(ReadU32(bytes, 24)), int32_t(ReadU32(bytes, 28)),
               ReadU32(bytes, 32), ReadU32(bytes, 36)};
    // Header, full table and rows. For an 8-bit 140 x 100 sprite that is 40 + 1024 + 140 * 100 =
    // 15064, and for its 1-bit mask 40 + 8 + 20 * 100 = 2048.
    const size_t need = 40 + TableSize() * 4 + Stride() * size_t(fields_.height);
    // A top-down or empty picture is refused too. Height 0 keeps every row loop, and so Index,
    // away from bytes that are not there.
    if (fields_.height <= 0 || bytes.size() < need) {
        ADD_FAILURE() << "a DIB of " << bytes.size() << " bytes that needs " << need;
        fields_.height = 0;
    }
}

// An entry is stored blue, green, red, 0, so reading it little-endian gives 0x00RRGGBB once the
// fourth byte is masked off.
uint32_t DibView::Colour(size_t index) const {
    return ReadU32(bytes_, 40 + index * 4) & 0xFFFFFF;
}

bool DibView::TableIsClean() const {
    for (size_t i = 0; i < TableSize(); ++i)
        if (bytes_[40 + i * 4 + 3] != 0)
            return false;
    return true;
}

// Rows are stored bottom first, so row y from the top lies at height - 1 - y. The leftmost pixel
// sits in a byte's high bits: with 1 bit, x = 10 is byte 1 shifted right by 8 - 1 - 2 = 5; with 4
// bits, x = 3 is byte 1's low nibble.
unsigned DibView::Index(int x, int y) const {
    const size_t rows = 40 + TableSize() * 4;
    const size_t bit = size_t(x) * fields_.bits;
    const uint8_t byte = bytes_[rows + size_t(fields_.height - 1 - y) * Stride() + bit / 8];
    return unsigned(byte >> (8 - fields_.bits - bit % 8)) & ((1u << fields_.bits) - 1);
}

namespace {

// Big-endian, as PNG stores chunk lengths and CRCs.
uint32_t ReadBig32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
           uint32_t(b[at + 3]);
}

} // namespace

RgbaPicture ReadPng(std::span<const uint8_t> file) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return {};
    }
    RgbaPicture picture;
    std::vector<uint8_t> z;
    bool ended = false;
    // A chunk is its length, its type, its data and a CRC; the loop stops at IEND or at the end of
    // the file.
    for (size_t at = 8; at < file.size() && !ended;) {
        // The first test makes sure the length field itself can be read; the second, that the
        // chunk's data and CRC fit.
        if (at + 12 > file.size() || at + 12 + ReadBig32(file, at) > file.size()) {
            ADD_FAILURE() << "a chunk runs past the end at " << at;
            return {};
        }
        const size_t length = ReadBig32(file, at);
        const std::span<const uint8_t> typed = file.subspan(at + 4, length + 4);
        const std::string type(typed.begin(), typed.begin() + 4);
        const std::span<const uint8_t> data = typed.subspan(4);
        // The CRC covers the type and the data, not the length.
        if (crc32(0, typed.data(), uInt(typed.size())) != ReadBig32(file, at + 8 + length)) {
            ADD_FAILURE() << "a bad CRC in chunk " << type;
            return {};
        }
        // IHDR holds width, height, bit depth (8), colour type (6) and three method bytes that
        // must be 0.
        if (type == "IHDR") {
            picture.width = int(ReadBig32(data, 0));
            picture.height = int(ReadBig32(data, 4));
            EXPECT_EQ(length, 13u);
            EXPECT_EQ(data[8], 8) << "bits per channel";
            EXPECT_EQ(data[9], 6) << "colour type RGBA";
            EXPECT_EQ(data[10] | data[11] | data[12], 0) << "method, filter, interlace";
        } else if (type == "IDAT") {
            z.insert(z.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
            EXPECT_EQ(at + 12, file.size()) << "bytes after IEND";
        }
        at += 12 + length;
    }
    // Each row starts with one filter byte: a 32-pixel row takes 32 * 4 + 1 = 129 bytes.
    const size_t row = size_t(picture.width) * 4 + 1;
    // The 4096 cap keeps the buffer below about 67 MB before a corrupt header's size is trusted.
    if (!ended || picture.width <= 0 || picture.height <= 0 || picture.width > 4096 ||
        picture.height > 4096) {
        ADD_FAILURE() << "no IEND, or a picture of " << picture.width << " x " << picture.height;
        return {};
    }
    // One byte more than the picture needs, so that data beyond it shows.
    std::vector<uint8_t> raw(row * size_t(picture.height) + 1);
    // uncompress reads this as the room available and writes back the bytes produced. With more
    // data than the room it fails, and with fewer the size check below catches it.
    uLongf size = uLongf(raw.size());
    const int result = uncompress(raw.data(), &size, z.data(), uLong(z.size()));
    if (result != Z_OK || size != raw.size() - 1) {
        ADD_FAILURE() << "zlib says " << result << ", " << size << " bytes of image data for "
                      << picture.width << " x " << picture.height;
        return {};
    }
    // Filter type 0 means a row's bytes are stored as they are, so they are copied without the
    // filter byte.
    for (size_t y = 0; y < size_t(picture.height); ++y) {
        EXPECT_EQ(raw[y * row], 0) << "row " << y << " is filtered";
        picture.rgba.insert(picture.rgba.end(), raw.begin() + std::ptrdiff_t(y * row + 1),
                            raw.begin() + std::ptrdiff_t((y + 1) * row));
    }
    return picture;
}

// A file that cannot be opened fails the current test through EXPECT_TRUE.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string AssetPath(const std::string& relative) {
    return std::string(GLACIMO_ASSETS_DIR) + "/" + relative;
}

// A file shorter than its own header gives no bytes, which DibView then reports.
std::vector<uint8_t> ResourceBytesOf(const std::string& relative) {
    const std::vector<uint8_t> file = ReadWholeFile(AssetPath(relative));
    if (file.size() < 14)
        return {};
    return {file.begin() + 14, file.end()};
}

std::string BuildFolder(int build) {
    return "build" + std::to_string(build);
}

// Built once, on the first call. The first ten and last ten entries are the twenty fixed colours;
// entries 10 to 245 come from a grid with red (i % 8) * 32, green (i / 8 % 8) * 32 and blue (i /
// 64) * 64. For example, i = 10 gives 0x402000 and i = 245 gives 0xA0C0C0.
const std::array<uint32_t, 256>& SharedTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        const uint32_t statics[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                      0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
                                      0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                      0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (size_t i = 0; i < 10; ++i) {
            t[i] = statics[i];
            t[246 + i] = statics[10 + i];
        }
        for (uint32_t i = 10; i < 246; ++i)
            t[i] = (i % 8 * 32) << 16 | (i / 8 % 8 * 32) << 8 | (i / 64 * 64);
        return t;
    }();
    return table;
}

// Sprite and mask alternate for frames 0 to 5, then the two full pictures.
const std::vector<std::string>& BitmapNames() {
    static const std::vector<std::string> names = {"P0", "M0", "P1", "M1", "P2", "M2",   "P3",
                                                   "M3", "P4", "M4", "P5", "M5", "BACK", "LOGO"};
    return names;
}
