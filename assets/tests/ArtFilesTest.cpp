// The committed picture files: their stored format, their colour tables and the conventions that
// drawing a penguin through its mask relies on.
#include "assets/tests/ArtFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace {

struct FileCase {
    std::string path;
    int width;
    int height;
    int bits;
    size_t resourceSize;
};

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
        ASSERT_EQ(file.size(), c.resourceSize + 14);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(ReadU32(file, 2), file.size());
        EXPECT_EQ(ReadU32(file, 6), 0u);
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
        EXPECT_EQ(view.Stride(), c.bits == 8 ? size_t(c.width) : size_t(c.width == 140 ? 20 : 16));
        EXPECT_TRUE(view.TableIsClean());
    }
}

TEST(ArtFiles, MaskRowsArePaddedWithZeros) {
    for (const FileCase& c : FileCases()) {
        if (c.bits != 1)
            continue;
        SCOPED_TRACE(c.path);
        const std::vector<uint8_t> dib = ResourceBytesOf(c.path);
        const DibView view(dib);
        for (int row = 0; row < c.height; ++row)
            for (size_t bit = size_t(c.width); bit < view.Stride() * 8; ++bit) {
                const uint8_t byte = dib[40 + 8 + size_t(row) * view.Stride() + bit / 8];
                ASSERT_EQ(byte >> (7 - bit % 8) & 1, 0) << "row " << row << " bit " << bit;
            }
    }
}

TEST(ArtFiles, ColourTablesAreTheSharedTableOrBlackAndWhite) {
    const auto& shared = SharedTable();
    EXPECT_EQ(std::count(shared.begin(), shared.end(), 0u), 1);
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.path);
        const std::vector<uint8_t> dib = ResourceBytesOf(c.path);
        const DibView view(dib);
        if (c.bits == 1) {
            EXPECT_EQ(view.Colour(0), 0x000000u);
            EXPECT_EQ(view.Colour(1), 0xFFFFFFu);
            continue;
        }
        for (size_t i = 0; i < 256; ++i)
            ASSERT_EQ(view.Colour(i), shared[i]) << "index " << i;
    }
}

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

TEST(ArtFiles, TheBuildsHaveFramesOfTheirOwn) {
    for (const std::string name : {"P0", "P3", "P5", "M0", "M5"})
        EXPECT_NE(ResourceBytesOf("build1/" + name + ".bmp"),
                  ResourceBytesOf("build2/" + name + ".bmp"))
            << name;
}

constexpr int kIconSizes[] = {16, 24, 32, 48, 256};

// The stored picture of each size, in the icon directory's order.
std::vector<std::span<const uint8_t>> IconImages(const std::vector<uint8_t>& ico) {
    std::vector<std::span<const uint8_t>> images;
    for (size_t i = 0; i < std::size(kIconSizes); ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t bytes = ReadU32(ico, entry + 8);
        const size_t offset = ReadU32(ico, entry + 12);
        if (offset + bytes > ico.size()) {
            ADD_FAILURE() << "entry " << i << " runs past the end";
            return {};
        }
        images.push_back(std::span<const uint8_t>(ico).subspan(offset, bytes));
    }
    return images;
}

TEST(ArtFiles, IconHoldsEachSizeInThirtyTwoBitColour) {
    const std::vector<uint8_t> ico = ReadWholeFile(AssetPath("MAINICON.ico"));
    ASSERT_GE(ico.size(), 6u + 16u * std::size(kIconSizes));
    EXPECT_EQ(ReadU16(ico, 0), 0);
    EXPECT_EQ(ReadU16(ico, 2), 1); // an icon
    ASSERT_EQ(ReadU16(ico, 4), std::size(kIconSizes));
    // The pictures follow the directory and each other, and fill the file.
    size_t next = 6 + 16 * std::size(kIconSizes);
    for (size_t i = 0; i < std::size(kIconSizes); ++i) {
        const int size = kIconSizes[i];
        SCOPED_TRACE(size);
        const size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], size % 256); // 256 is written as 0
        EXPECT_EQ(ico[entry + 1], size % 256);
        EXPECT_EQ(ico[entry + 2], 0); // no colour table
        EXPECT_EQ(ico[entry + 3], 0);
        EXPECT_EQ(ReadU16(ico, entry + 4), 1);
        EXPECT_EQ(ReadU16(ico, entry + 6), 32);
        EXPECT_EQ(ReadU32(ico, entry + 12), next);
        next += ReadU32(ico, entry + 8);
    }
    EXPECT_EQ(next, ico.size());
}

// A 32-bit bitmap of an icon file as a picture. Its mask marks exactly the pixels of alpha 0, and
// their colour is black: a system that draws with the mask leaves the ground there as it is.
RgbaPicture IconBitmap(std::span<const uint8_t> dib, int size) {
    const size_t maskStride = size_t((size + 31) / 32 * 4);
    const size_t pixels = size_t(size) * size_t(size) * 4;
    EXPECT_EQ(dib.size(), 40 + pixels + maskStride * size_t(size));
    if (dib.size() != 40 + pixels + maskStride * size_t(size))
        return {};
    EXPECT_EQ(ReadU32(dib, 0), 40u);
    EXPECT_EQ(ReadU32(dib, 4), uint32_t(size));
    EXPECT_EQ(ReadU32(dib, 8), uint32_t(size) * 2); // colours and mask
    EXPECT_EQ(ReadU16(dib, 12), 1);
    EXPECT_EQ(ReadU16(dib, 14), 32);
    EXPECT_EQ(ReadU32(dib, 16), 0u);
    EXPECT_EQ(ReadU32(dib, 20), dib.size() - 40);
    RgbaPicture picture{size, size, std::vector<uint8_t>(pixels)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t row = size_t(size - 1 - y);
            const uint8_t* bgra = &dib[40 + (row * size_t(size) + size_t(x)) * 4];
            uint8_t* rgba = &picture.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            rgba[0] = bgra[2];
            rgba[1] = bgra[1];
            rgba[2] = bgra[0];
            rgba[3] = bgra[3];
            const uint8_t maskByte = dib[40 + pixels + row * maskStride + size_t(x) / 8];
            const bool masked = (maskByte >> (7 - x % 8) & 1) != 0;
            EXPECT_EQ(masked, bgra[3] == 0) << "at " << x << "," << y;
            if (masked) {
                EXPECT_EQ(bgra[0] | bgra[1] | bgra[2], 0) << "at " << x << "," << y;
            }
        }
    return picture;
}

TEST(ArtFiles, IconPicturesAreTheDesktopEntriesPngFiles) {
    const std::vector<uint8_t> ico = ReadWholeFile(AssetPath("MAINICON.ico"));
    const std::vector<std::span<const uint8_t>> images = IconImages(ico);
    ASSERT_EQ(images.size(), std::size(kIconSizes));
    for (size_t i = 0; i < std::size(kIconSizes); ++i) {
        const int size = kIconSizes[i];
        SCOPED_TRACE(size);
        const std::vector<uint8_t> file =
            ReadWholeFile(AssetPath("icons/glacimo-" + std::to_string(size) + ".png"));
        const RgbaPicture png = ReadStoredPng(file);
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        // The largest is stored as PNG in the icon as well, the others as bitmaps.
        if (size == 256) {
            EXPECT_TRUE(std::equal(images[i].begin(), images[i].end(), file.begin(), file.end()));
            continue;
        }
        const RgbaPicture bitmap = IconBitmap(images[i], size);
        EXPECT_EQ(bitmap.rgba, png.rgba);
    }
}

// A head on a transparent ground: the corners clear, most of the square covered, the edges
// smoothed by partial alpha.
TEST(ArtFiles, IconIsAHeadOnATransparentGround) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const RgbaPicture png = ReadStoredPng(
            ReadWholeFile(AssetPath("icons/glacimo-" + std::to_string(size) + ".png")));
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
