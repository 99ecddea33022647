// A raster whose pixels live in memory that the backend lends, as the FLTK backend lends shared
// memory to the large ones: the headless backend lends on request, so that resizing, reshaping
// and exchanging keep every pixel whichever memory a raster moves between.
#include "platform/TBitmap.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

void FillWithPositions(TRaster& r) {
    for (int32_t y = 0; y < r.Height(); ++y) {
        for (int32_t x = 0; x < r.Width(); ++x) {
            r.SetPixel(x, y, 0x550000u | uint32_t(y) << 8 | uint32_t(x));
        }
    }
}

class RasterMemory : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset(8, 8);
        headless::LendPixelsFrom(20); // 4 x 5 and larger
    }
    void TearDown() override { headless::Reset(8, 8); }
};

TEST_F(RasterMemory, ResizingKeepsTheSharedPartBetweenPlainAndLentMemory) {
    struct Case {
        int32_t w0, h0, w1, h1;
        bool lent0, lent1;
    };
    const Case cases[] = {
        {3, 3, 6, 5, false, true}, // plain to lent
        {6, 5, 7, 4, true, true},  // lent to lent
        {6, 5, 2, 3, true, false}, // lent to plain
        {6, 5, 0, 4, true, false}, // to nothing
    };
    for (const Case& c : cases) {
        TBitmap b;
        b.SetSize(c.w0, c.h0);
        FillWithPositions(b);
        ASSERT_EQ(b.Lent() != nullptr, c.lent0);
        b.SetSize(c.w1, c.h1);
        EXPECT_EQ(b.Lent() != nullptr, c.lent1);
        for (int32_t y = 0; y < c.h1; ++y) {
            for (int32_t x = 0; x < c.w1; ++x) {
                const bool kept = x < c.w0 && y < c.h0;
                ASSERT_EQ(b.Pixel(x, y), kept ? 0x550000u | uint32_t(y) << 8 | uint32_t(x) : 0u)
                    << c.w0 << "x" << c.h0 << " to " << c.w1 << "x" << c.h1 << " at " << x << ","
                    << y;
            }
        }
    }
}

TEST_F(RasterMemory, ReshapeKeepsLentMemoryWhileItIsLargeEnough) {
    TRaster r;
    r.Reshape(6, 5);
    ASSERT_NE(r.Lent(), nullptr);
    const uint32_t* first = r.ScanLine(0);
    r.Reshape(3, 10);
    EXPECT_EQ(r.ScanLine(0), first);
    r.Reshape(2, 2);
    EXPECT_EQ(r.ScanLine(0), first) << "smaller: the lent memory stays";
    r.Reshape(7, 7);
    EXPECT_NE(r.Lent(), nullptr);
    FillWithPositions(r); // all of it is writable
    EXPECT_EQ(r.Pixel(6, 6), 0x550606u);
    EXPECT_EQ(headless::Recorded().pixelsLent, 2);
}

TEST_F(RasterMemory, SwapExchangesLentAndPlainMemoryWithoutCopying) {
    TRaster lent, plain;
    lent.SetSize(5, 4);
    plain.SetSize(2, 2);
    FillWithPositions(lent);
    const uint32_t* lentPixels = lent.ScanLine(0);
    lent.Swap(plain);
    EXPECT_NE(plain.Lent(), nullptr);
    EXPECT_EQ(lent.Lent(), nullptr);
    EXPECT_EQ(plain.ScanLine(0), lentPixels);
    EXPECT_EQ(plain.Width(), 5);
    EXPECT_EQ(plain.Pixel(4, 3), 0x550304u);
    EXPECT_EQ(lent.Width(), 2);
}

} // namespace
