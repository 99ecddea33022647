// The committed picture files: their stored format, their colour tables and the conventions that
// drawing a penguin through its mask relies on.
#include "assets/tests/ArtFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// resourceSize is the file's length without its 14-byte file header.
struct FileCase {
    std::string path;
    int width;
    int height;
    int bits;
    size_t resourceSize;
};

// Sizes follow from header, table and rows. BACK is 40 + 1024 + 1280 * 960 = 1229864, a build 2
// sprite 40 + 1024 + 12000 = 13064, and a build 2 mask, with 16-byte rows, 40 + 8 + 1600 = 1648.
std::vector<FileCase> FileCases() {
    std::vector<FileCase> cases = {{"BACK.bmp", 1280, 960, 8, 1229864},
                                   {"LOGO.bmp", 360, 140, 8, 51464}};
    for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k);
        cases.push_back({"build1/P" + n + ".bmp", 140, 100, 8, 15064});
        cases.push_back({"build1/M" + n + ".bmp", 140, 100, 1, 2048});
        cases.push_back({"build2/P" + n + ".bmp", 120, 100, 8, 13064});
        cases.push_back({"build2/M" + n + ".bmp", 120, 100, 1, 1648});
    }
    return cases;
}

TEST(ArtFiles, HeadersAndSizesAreTheStoredFormat) {
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.path);
        const std::vector<uint8_t> file = ReadWholeFile(AssetPath(c.path));
        // An ASSERT inside the loop ends the whole test, so a wrong length also stops the later
        // files from being checked.
        ASSERT_EQ(file.size(), c.resourceSize + 14);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(ReadU32(file, 2), file.size());
        EXPECT_EQ(ReadU32(file, 6), 0u);
        // The pixels start after both headers and the table: 1078 for 8 bits, 62 for 1 bit.
        EXPECT_EQ(ReadU32(file, 10), 14u + 40u + (4u << c.bits));

        const std::vector<uint8_t> dib(file.begin() + 14, file.end());
        const DibView view(dib);
        const DibFields& f = view.Fields();
        EXPECT_EQ(f.headerSize, 40u);
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.planes, 1);
        EXPECT_EQ(f.bits, c.bits);
        EXPECT_EQ(f.compression, 0u);
        EXPECT_EQ(f.sizeImage, view.Stride() * size_t(c.height));
        EXPECT_EQ(f.xPerMetre, 0);
        EXPECT_EQ(f.yPerMetre, 0);
        EXPECT_EQ(f.used, 0u);
        EXPECT_EQ(f.important, 0u);
        // Every 8-bit width here (1280, 360, 140, 120) is a multiple of 4, so those rows need no
        // padding. The 1-bit rows round 140 bits up to 20 bytes and 120 bits up to 16.
        EXPECT_EQ(view.Stride(), c.bits == 8 ? size_t(c.width) : size_t(c.width == 140 ? 20 : 16));
        EXPECT_TRUE(view.TableIsClean());
    }
}

// The bits past a mask's width in each row must be 0: bits 140 to 159 of a 140-wide row, for
// instance.
TEST(ArtFiles, MaskRowsArePaddedWithZeros) {
    for (const FileCase& c : FileCases()) {
        if (c.bits != 1)
            continue;
        SCOPED_TRACE(c.path);
        const std::vector<uint8_t> dib = ResourceBytesOf(c.path);
        const DibView view(dib);
        for (int row = 0; row < c.height; ++row)
            for (size_t bit = size_t(c.width); bit < view.Stride() * 8; ++bit) {
                // 40 + 8 skips the info header and the two-entry table; bit 0 is a byte's highest
                // bit.
                const uint8_t byte = dib[40 + 8 + size_t(row) * view.Stride() + bit / 8];
                ASSERT_EQ(byte >> (7 - bit % 8) & 1, 0) << "row " << row << " bit " << bit;
            }
    }
}

TEST(ArtFiles, ColourTablesAreTheSharedTableOrBlackAndWhite) {
    const auto& shared = SharedTable();
    // Black appears once, at index 0, so sprite index 0 and black mean the same pixel.
    EXPECT_EQ(std::count(shared.begin(), shared.end(), 0u), 1);
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.path);
        const std::vector<uint8_t> dib = ResourceBytesOf(c.path);
        const DibView view(dib);
        // Masks carry black at index 0 and white at 1 instead of the shared table.
        if (c.bits == 1) {
            EXPECT_EQ(view.Colour(0), 0x000000u);
            EXPECT_EQ(view.Colour(1), 0xFFFFFFu);
            continue;
        }
        for (size_t i = 0; i < 256; ++i)
            ASSERT_EQ(view.Colour(i), shared[i]) << "index " << i;
    }
}

// Starts empty, so the first Add sets all four sides; two boxes that never saw a point compare
// equal.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool operator==(const Box&) const = default;
};

struct BuildLimits {
    int build;
    Box limits;
};

// The limits are inclusive pixel bounds, one set per build, counted from the top-left.
TEST(ArtFiles, SpritesFollowTheirMasksWithinTheLimits) {
    for (const BuildLimits& b :
         {BuildLimits{1, {13, 3, 124, 96}}, BuildLimits{2, {14, 10, 105, 93}}})
        for (int k = 0; k < 6; ++k) {
            const std::string n = std::to_string(k);
            SCOPED_TRACE("build " + std::to_string(b.build) + " frame " + n);
            const std::vector<uint8_t> spriteBytes =
                ResourceBytesOf(BuildFolder(b.build) + "/P" + n + ".bmp");
            const std::vector<uint8_t> maskBytes =
                ResourceBytesOf(BuildFolder(b.build) + "/M" + n + ".bmp");
            const DibView sprite(spriteBytes);
            const DibView mask(maskBytes);
            Box penguin;
            Box coloured;
            for (int y = 0; y < sprite.Height(); ++y)
                for (int x = 0; x < sprite.Width(); ++x) {
                    // Mask index 0, black, marks the penguin; sprite index 0 is the ground.
                    const bool inside = mask.Index(x, y) == 0;
                    const unsigned index = sprite.Index(x, y);
                    if (inside)
                        penguin.Add(x, y);
                    if (index != 0)
                        coloured.Add(x, y);
                    // Our art has no black inside the penguin, so both boxes agree exactly.
                    ASSERT_EQ(index != 0, inside) << "at " << x << "," << y;
                }
            EXPECT_EQ(penguin, coloured);
            EXPECT_GE(penguin.left, b.limits.left);
            EXPECT_GE(penguin.top, b.limits.top);
            EXPECT_LE(penguin.right, b.limits.right);
            EXPECT_LE(penguin.bottom, b.limits.bottom);
        }
}

// Counts the pixels where two masks disagree.
int MaskDifference(const std::string& a, const std::string& b) {
    const std::vector<uint8_t> bytesA = ResourceBytesOf(a);
    const std::vector<uint8_t> bytesB = ResourceBytesOf(b);
    const DibView ma(bytesA);
    const DibView mb(bytesB);
    int count = 0;
    for (int y = 0; y < ma.Height(); ++y)
        for (int x = 0; x < ma.Width(); ++x)
            count += ma.Index(x, y) != mb.Index(x, y) ? 1 : 0;
    return count;
}

// Each of the five neighbouring pairs, 0 and 1 up to 4 and 5, must differ in more than 20 mask
// pixels.
TEST(ArtFiles, EveryFrameMovesOnFromTheLast) {
    for (int build : {1, 2}) {
        SCOPED_TRACE("build " + std::to_string(build));
        const std::string folder = BuildFolder(build) + "/M";
        for (int k = 0; k < 5; ++k)
            EXPECT_GT(MaskDifference(folder + std::to_string(k) + ".bmp",
                                     folder + std::to_string(k + 1) + ".bmp"),
                      20)
                << "frame " << k;
    }
}

// The whole DIBs are compared, headers included.
TEST(ArtFiles, TheBuildsHaveFramesOfTheirOwn) {
    for (const std::string name : {"P0", "P3", "P5", "M0", "M5"})
        EXPECT_NE(ResourceBytesOf("build1/" + name + ".bmp"),
                  ResourceBytesOf("build2/" + name + ".bmp"))
            << name;
}

// The PNG sizes checked by the last test.
constexpr int kIconSizes[] = {16, 24, 32, 48, 256};

// The picture of MAINICON.ico: a 32 x 32 DIB of 4 bits after the 22 bytes of the icon directory,
// its colour rows and then its mask rows, bottom row first.
constexpr size_t kIconImage = 6 + 16;
// The directory is 6 bytes plus one 16-byte entry (22). Adding the 40-byte info header and the
// 16-entry table gives 126.
constexpr size_t kIconRows = kIconImage + 40 + 16 * 4;
// Each colour row is 32 pixels of 4 bits, 16 bytes, so the 32 rows end at 126 + 512 = 638.
constexpr size_t kIconMask = kIconRows + 16 * 32;
// Each mask row is 32 bits, 4 bytes, so the file is 638 + 128 = 766 bytes.
constexpr size_t kIconFileSize = kIconMask + 4 * 32;

// A mask bit of 1 is transparent; rows are stored bottom first, and x = 0 is each byte's highest
// bit.
bool IconTransparent(const std::vector<uint8_t>& ico, int x, int y) {
    return (ico[kIconMask + size_t(31 - y) * 4 + size_t(x / 8)] >> (7 - x % 8) & 1) != 0;
}

// Two pixels per byte, the even x in the high nibble: x = 5 is byte 2's low nibble.
unsigned IconIndex(const std::vector<uint8_t>& ico, int x, int y) {
    return unsigned(ico[kIconRows + size_t(31 - y) * 16 + size_t(x / 2)] >> (x % 2 ? 0 : 4)) & 15;
}

// Checks the directory entry and then the image's own header, table and mask.
TEST(ArtFiles, IconIsOne32By32SixteenColourImageWithItsMask) {
    const std::vector<uint8_t> ico = ReadWholeFile(AssetPath("MAINICON.ico"));
    ASSERT_EQ(ico.size(), kIconFileSize);
    EXPECT_EQ(ReadU16(ico, 0), 0);
    EXPECT_EQ(ReadU16(ico, 2), 1); // an icon
    EXPECT_EQ(ReadU16(ico, 4), 1); // of one picture
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(ico[9], 0);
    // The entry's planes, bit count, byte count (766 - 22 = 744) and offset to the image.
    EXPECT_EQ(ReadU16(ico, 10), 1);
    EXPECT_EQ(ReadU16(ico, 12), 4);
    EXPECT_EQ(ReadU32(ico, 14), kIconFileSize - kIconImage);
    EXPECT_EQ(ReadU32(ico, 18), kIconImage);

    const std::span<const uint8_t> image(ico.data() + kIconImage, ico.size() - kIconImage);
    EXPECT_EQ(ReadU32(image, 0), 40u);
    EXPECT_EQ(ReadU32(image, 4), 32u);
    EXPECT_EQ(ReadU32(image, 8), 64u); // colours and mask
    EXPECT_EQ(ReadU16(image, 12), 1);
    EXPECT_EQ(ReadU16(image, 14), 4);
    EXPECT_EQ(ReadU32(image, 16), 0u);
    // The image size counts colour rows and mask rows, 512 + 128.
    EXPECT_EQ(ReadU32(image, 20), 512u + 128u);
    // The sixteen standard colours, each entry's fourth byte 0.
    const uint32_t standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(ReadU32(image, 40 + i * 4), standard[i]) << "colour " << i;

    int clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool transparent = IconTransparent(ico, x, y);
            clear += transparent ? 1 : 0;
            // The colour image is black where the ground shows through, so the icon draws
            // nothing there.
            if (transparent) {
                ASSERT_EQ(IconIndex(ico, x, y), 0u) << "at " << x << "," << y;
            }
        }
    // Between 200 and 900 of the 1024 pixels are clear.
    EXPECT_GT(clear, 200);
    EXPECT_LT(clear, 900);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(IconTransparent(ico, x, y)) << "corner " << x << "," << y;
}

// The Windows icon is the desktop entries' drawing in sixteen colours: opaque exactly where the
// 32-pixel picture is at least half opaque.
TEST(ArtFiles, IconHasTheOutlineOfTheDesktopEntriesPicture) {
    // Alpha below 128 must be transparent in the icon's mask, and 128 or more opaque.
    const std::vector<uint8_t> ico = ReadWholeFile(AssetPath("MAINICON.ico"));
    ASSERT_EQ(ico.size(), kIconFileSize);
    const RgbaPicture png = ReadPng(ReadWholeFile(AssetPath("icons/glacimo-32.png")));
    ASSERT_EQ(png.width, 32);
    ASSERT_EQ(png.height, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(IconTransparent(ico, x, y), png.At(x, y)[3] < 128) << "at " << x << "," << y;
}

// A head on a transparent ground: the corners clear, most of the square covered, the edges
// smoothed by partial alpha.
TEST(ArtFiles, IconIsAHeadOnATransparentGround) {
    // Fully opaque pixels must be strictly between two fifths and four fifths of the square, which
    // at 32 means 410 to 818. More than size pixels must carry partial alpha.
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const RgbaPicture png =
            ReadPng(ReadWholeFile(AssetPath("icons/glacimo-" + std::to_string(size) + ".png")));
        ASSERT_EQ(png.width, size);
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(png.At(x, y)[3], 0) << "corner " << x << "," << y;
        int opaque = 0;
        int edge = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                opaque += png.At(x, y)[3] == 255 ? 1 : 0;
                edge += png.At(x, y)[3] != 0 && png.At(x, y)[3] != 255 ? 1 : 0;
            }
        EXPECT_GT(opaque, size * size * 2 / 5);
        EXPECT_LT(opaque, size * size * 4 / 5);
        EXPECT_GT(edge, size);
    }
}

} // namespace
