// The pictures as the program finds them: compiled into this build and loaded by name.
#include "assets/tests/ArtFile.h"

#include "platform/Exception.h"
#include "platform/Resources.h"
#include "platform/TBitmap.h"

#include <gtest/gtest.h>

namespace {

// The art build chosen at compile time; build 1 has 140-pixel-wide frames and any other build 120.
constexpr int kBuild = GLACIMO_ART_BUILD;
constexpr int kFrameWidth = kBuild == 1 ? 140 : 120;

// BACK and LOGO lie at the top of the art and are shared by both builds; every other name is
// looked up in the build's folder, so "P0" in build 1 maps to BuildFolder(1) + "/P0.bmp".
std::string FileOf(const std::string& name) {
    if (name == "BACK" || name == "LOGO")
        return name + ".bmp";
    return BuildFolder(kBuild) + "/" + name + ".bmp";
}

// The ASSERT_FALSE keeps a missing file from passing, since an empty expected vector would equal
// an empty span from a name that was never found.
TEST(EmbeddedArt, EveryNameHoldsItsFileWithoutTheFileHeader) {
    for (const std::string& name : BitmapNames()) {
        SCOPED_TRACE(name);
        const std::span<const uint8_t> found = Resources::FindBitmap(name.c_str());
        const std::vector<uint8_t> expected = ResourceBytesOf(FileOf(name));
        ASSERT_FALSE(expected.empty());
        // BACK and LOGO come from one file each, so both builds hold the same bytes.
        EXPECT_EQ(std::vector<uint8_t>(found.begin(), found.end()), expected);
    }
}

// Frame and mask sizes depend on the build, while BACK and LOGO have one size in both builds.
TEST(EmbeddedArt, ResourceSizesAreExact) {
    const size_t frame = kBuild == 1 ? 15064 : 13064;
    const size_t mask = kBuild == 1 ? 2048 : 1648;
    EXPECT_EQ(Resources::FindBitmap("BACK").size(), 1229864u);
    EXPECT_EQ(Resources::FindBitmap("LOGO").size(), 51464u);
    for (const char* name : {"P0", "P1", "P2", "P3", "P4", "P5"}) {
        EXPECT_EQ(Resources::FindBitmap(name).size(), frame) << name;
    }
    for (const char* name : {"M0", "M1", "M2", "M3", "M4", "M5"}) {
        EXPECT_EQ(Resources::FindBitmap(name).size(), mask) << name;
    }
}

// Near misses must all find nothing: wrong case, an index past 5, a bare letter, a trailing blank,
// another resource's name and the empty string. Loading a name that is not there throws rather
// than giving an empty bitmap.
TEST(EmbeddedArt, OnlyTheExactNamesAreBitmaps) {
    for (const char* name : {"p0", "P6", "M", "BACK ", "back", "MAINICON", ""})
        EXPECT_TRUE(Resources::FindBitmap(name).empty()) << '"' << name << '"';
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromResourceName("P6"), Exception);
}

// Each decoded pixel must equal the colour-table entry of the index stored at that place, as
// DibView reads it; the ASSERT ends the test at the first wrong pixel and reports its position and
// name.
TEST(EmbeddedArt, LoadingGivesExactlyTheTableColours) {
    for (const std::string& name : BitmapNames()) {
        SCOPED_TRACE(name);
        const std::span<const uint8_t> stored = Resources::FindBitmap(name.c_str());
        const DibView view(stored);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name.c_str());
        ASSERT_EQ(bitmap.Width(), view.Width());
        ASSERT_EQ(bitmap.Height(), view.Height());
        for (int y = 0; y < view.Height(); ++y)
            for (int x = 0; x < view.Width(); ++x)
                ASSERT_EQ(bitmap.Pixel(x, y), view.Colour(view.Index(x, y)))
                    << "at " << x << "," << y;
    }
}

// P0's size is checked because the frame size is taken from it; LOGO's fixed size is checked
// beside it.
TEST(EmbeddedArt, FrameSizeComesFromP0) {
    TBitmap p0;
    p0.LoadFromResourceName("P0");
    EXPECT_EQ(p0.Width(), kFrameWidth);
    EXPECT_EQ(p0.Height(), 100);
    TBitmap logo;
    logo.LoadFromResourceName("LOGO");
    EXPECT_EQ(logo.Width(), 360);
    EXPECT_EQ(logo.Height(), 140);
}

} // namespace
