#include "platform/Compose.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "platform/TPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A bitmap whose every pixel names its own position, so a copied pixel shows where it came from.
void FillWithPositions(TBitmap& b, uint32_t tag) {
    for (int32_t y = 0; y < b.Height(); ++y) {
        for (int32_t x = 0; x < b.Width(); ++x) {
            b.SetPixel(x, y, tag | uint32_t(y) << 8 | uint32_t(x));
        }
    }
}

// What the destination must hold after a 1:1 copy of src's s to d, computed pixel by pixel.
void ExpectCopied(const TBitmap& before, const TBitmap& after, const TBitmap& src, const TRect& d,
                  const TRect& s) {
    for (int32_t y = 0; y < after.Height(); ++y) {
        for (int32_t x = 0; x < after.Width(); ++x) {
            const int64_t sx = int64_t(x) - d.Left + s.Left;
            const int64_t sy = int64_t(y) - d.Top + s.Top;
            const bool inside = x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom &&
                                sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height() &&
                                sx < s.Right && sy < s.Bottom;
            const uint32_t expected =
                inside ? src.Pixel(int32_t(sx), int32_t(sy)) : before.Pixel(x, y);
            ASSERT_EQ(after.Pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(Canvas, CopyModesCombineEveryPixel) {
    struct Case {
        TCopyMode mode;
        uint32_t dst, src, result;
    };
    const Case cases[] = {
        {SRCCOPY, 0x123456, 0xABCDEF, 0xABCDEF},  {SRCAND, 0x123456, 0x00FFFFFF, 0x123456},
        {SRCAND, 0x123456, 0x000000, 0x000000},   {SRCPAINT, 0x000000, 0xABCDEF, 0xABCDEF},
        {SRCPAINT, 0x123456, 0x000000, 0x123456}, {SRCAND, 0xF0F0F0, 0x3C3C3C, 0x303030},
        {SRCPAINT, 0xF0F000, 0x0F000F, 0xFFF00F},
    };
    for (const auto& c : cases) {
        TBitmap dst, src;
        dst.SetSize(3, 2);
        src.SetSize(3, 2);
        dst.Fill(c.dst);
        src.Fill(c.src);
        dst.Canvas()->CopyMode = c.mode;
        dst.Canvas()->CopyRect(Rect(0, 0, 3, 2), src.Canvas(), Rect(0, 0, 3, 2));
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                EXPECT_EQ(dst.Pixel(x, y), c.result) << std::hex << c.mode;
            }
        }
    }
}

TEST(Canvas, CopiesAreClippedAgainstBothBitmapsOnEveryEdge) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    struct Case {
        TRect d, s;
    };
    const Case cases[] = {
        {Rect(2, 2, 6, 5), Rect(0, 0, 4, 3)},         // inside
        {Rect(-3, 1, 2, 4), Rect(0, 0, 5, 3)},        // past the left edge
        {Rect(1, -2, 5, 2), Rect(0, 0, 4, 4)},        // past the top edge
        {Rect(7, 3, 12, 6), Rect(0, 0, 5, 3)},        // past the right edge
        {Rect(2, 6, 6, 11), Rect(0, 0, 4, 5)},        // past the bottom edge
        {Rect(-5, -5, 15, 15), Rect(0, 0, 20, 20)},   // past all four, source too small
        {Rect(1, 1, 5, 5), Rect(-2, -2, 2, 2)},       // source rectangle past its bitmap's corner
        {Rect(1, 1, 5, 4), Rect(4, 3, 8, 6)},         // source past its right and bottom edges
        {Rect(20, 20, 25, 25), Rect(0, 0, 5, 5)},     // wholly outside
        {Rect(-9, -9, -4, -4), Rect(0, 0, 5, 5)},     // wholly outside, negative
        {Rect(big - 2, 0, big, 2), Rect(0, 0, 2, 2)}, // at the end of the coordinate range
        {Rect(small, 0, small + 2, 2), Rect(0, 0, 2, 2)},
    };
    TBitmap src;
    src.SetSize(6, 5);
    FillWithPositions(src, 0xAA0000);
    for (const auto& c : cases) {
        TBitmap dst, before;
        dst.SetSize(10, 8);
        before.SetSize(10, 8);
        FillWithPositions(dst, 0x110000);
        FillWithPositions(before, 0x110000);
        dst.Canvas()->CopyRect(c.d, src.Canvas(), c.s);
        ExpectCopied(before, dst, src, c.d, c.s);
    }
}

TEST(Canvas, ScaledCopyPicksProportionalPixels) {
    TBitmap src, dst;
    src.SetSize(2, 2);
    FillWithPositions(src, 0);
    dst.SetSize(4, 4);
    dst.Canvas()->CopyRect(Rect(0, 0, 4, 4), src.Canvas(), Rect(0, 0, 2, 2));
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
    // Shrinking, and a destination past the left edge.
    TBitmap wide, narrow;
    wide.SetSize(8, 1);
    FillWithPositions(wide, 0);
    narrow.SetSize(4, 1);
    narrow.Fill(0x777777);
    narrow.Canvas()->CopyRect(Rect(-2, 0, 2, 1), wide.Canvas(), Rect(0, 0, 8, 1));
    EXPECT_EQ(narrow.Pixel(0, 0), wide.Pixel(4, 0));
    EXPECT_EQ(narrow.Pixel(1, 0), wide.Pixel(6, 0));
    EXPECT_EQ(narrow.Pixel(2, 0), 0x777777u);
}

// A scaled copy onto a 10 x 8 bitmap from a 6 x 5 one: every destination pixel inside both d and
// the bitmap takes the source pixel at its proportional position where that lies inside the
// source, and keeps its own everywhere else. An empty source copies nothing.
class ScaledCopy : public testing::TestWithParam<std::pair<TRect, TRect>> {};

TEST_P(ScaledCopy, ChangesOnlyPixelsWhoseSourceLiesInside) {
    const auto [d, s] = GetParam();
    TBitmap src, dst;
    src.SetSize(6, 5);
    FillWithPositions(src, 0xAA0000);
    dst.SetSize(10, 8);
    FillWithPositions(dst, 0x110000);
    dst.Canvas()->CopyRect(d, src.Canvas(), s);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            uint32_t expected = 0x110000u | uint32_t(y) << 8 | uint32_t(x);
            if (x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom && !s.IsEmpty()) {
                const int64_t sx = s.Left + (int64_t(x) - d.Left) * s.Width() / d.Width();
                const int64_t sy = s.Top + (int64_t(y) - d.Top) * s.Height() / d.Height();
                if (sx >= 0 && sx < 6 && sy >= 0 && sy < 5) {
                    expected = src.Pixel(int32_t(sx), int32_t(sy));
                }
            }
            ASSERT_EQ(dst.Pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, ScaledCopy,
    testing::Values(std::pair{Rect(0, 0, 10, 8), Rect(0, 0, 6, 5)},   // enlarged, all inside
                    std::pair{Rect(1, 1, 4, 3), Rect(0, 0, 6, 5)},    // reduced
                    std::pair{Rect(-7, -3, 9, 11), Rect(0, 0, 6, 5)}, // past every edge
                    std::pair{Rect(0, 0, 10, 8), Rect(-3, -2, 3, 3)}, // source past its top left
                    std::pair{Rect(0, 0, 10, 8), Rect(4, 3, 9, 7)},   // past its bottom right
                    std::pair{Rect(2, 1, 9, 7), Rect(-4, -4, 10, 9)}, // past all of its edges
                    std::pair{Rect(0, 0, 7, 3), Rect(-9, 0, -2, 3)},  // wholly before it
                    std::pair{Rect(0, 0, 3, 7), Rect(0, 6, 3, 9)},    // wholly after it
                    std::pair{Rect(3, 2, 3, 6), Rect(0, 0, 6, 5)},    // empty destination
                    std::pair{Rect(0, 0, 10, 8), Rect(2, 2, 2, 4)})); // empty source

TEST(Canvas, StretchDrawCoversTheWholeDestinationForAnySourceSize) {
    const int32_t sizes[][2] = {{1, 1}, {640, 480}, {3, 7}, {1000, 2}};
    for (const auto& s : sizes) {
        TBitmap src, dst;
        src.SetSize(s[0], s[1]);
        src.Fill(0x204080);
        dst.SetSize(97, 61);
        dst.Fill(0xFF00FF);
        dst.Canvas()->StretchDraw(Rect(0, 0, 97, 61), &src);
        for (int32_t y = 0; y < 61; ++y) {
            for (int32_t x = 0; x < 97; ++x) {
                ASSERT_EQ(dst.Pixel(x, y), 0x204080u) << s[0] << "x" << s[1] << " at " << x;
            }
        }
    }
}

TEST(Canvas, StretchDrawBlendsBetweenNeighboursAndKeepsTheCorners) {
    TBitmap src, dst;
    src.SetSize(2, 1);
    src.SetPixel(0, 0, 0x000000);
    src.SetPixel(1, 0, 0xFFFFFF);
    dst.SetSize(8, 1);
    dst.Canvas()->StretchDraw(Rect(0, 0, 8, 1), &src);
    EXPECT_EQ(dst.Pixel(0, 0), 0x000000u);
    EXPECT_EQ(dst.Pixel(7, 0), 0xFFFFFFu);
    for (int32_t x = 1; x < 8; ++x) {
        EXPECT_GE(dst.Pixel(x, 0) & 0xFF, dst.Pixel(x - 1, 0) & 0xFF) << "monotone at " << x;
    }
    EXPECT_GT(dst.Pixel(3, 0) & 0xFF, 0u);
    EXPECT_LT(dst.Pixel(3, 0) & 0xFF, 0xFFu);
}

// Two colours in a 4 x 4 ordered dither: level of the 16 places take a, the others b.
void FillWithDither(TBitmap& b, int level, uint32_t a, uint32_t c) {
    constexpr int kThreshold[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int32_t y = 0; y < b.Height(); ++y) {
        for (int32_t x = 0; x < b.Width(); ++x) {
            b.SetPixel(x, y, kThreshold[y % 4][x % 4] < level ? a : c);
        }
    }
}

TEST(Canvas, StretchDrawGivesTheColourThatAnOrderedDitherStandsFor) {
    constexpr uint32_t a = 0x204060, c = 0x61A3E7;
    constexpr int level = 5;
    uint32_t average = 0;
    for (int shift : {16, 8, 0}) {
        const uint32_t sum = level * (a >> shift & 0xFF) + (16 - level) * (c >> shift & 0xFF);
        average |= (sum + 8) / 16 << shift;
    }
    // Enlarged, reduced, and enlarged along one side only, from sources of whole and cut cells.
    const int32_t sizes[][4] = {{24, 20, 97, 61}, {26, 23, 7, 5}, {21, 400, 300, 40}};
    for (const auto& s : sizes) {
        TBitmap src, dst;
        src.SetSize(s[0], s[1]);
        FillWithDither(src, level, a, c);
        dst.SetSize(s[2], s[3]);
        dst.Canvas()->StretchDraw(Rect(0, 0, s[2], s[3]), &src);
        for (int32_t y = 0; y < s[3]; ++y) {
            for (int32_t x = 0; x < s[2]; ++x) {
                ASSERT_EQ(dst.Pixel(x, y), average)
                    << s[0] << "x" << s[1] << " at " << x << "," << y;
            }
        }
    }
}

TEST(Canvas, StretchDrawKeepsAnEdgeInItsPlace) {
    // Black left half, white right half: the averaging must not shift the picture, so the
    // enlarged edge lies in the middle and the two sides mirror each other.
    TBitmap src, dst;
    src.SetSize(16, 8);
    src.Fill(0x000000);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 8; x < 16; ++x) {
            src.SetPixel(x, y, 0xFFFFFF);
        }
    }
    dst.SetSize(64, 3);
    dst.Canvas()->StretchDraw(Rect(0, 0, 64, 3), &src);
    EXPECT_EQ(dst.Pixel(0, 1), 0x000000u);
    EXPECT_EQ(dst.Pixel(63, 1), 0xFFFFFFu);
    for (int32_t x = 0; x < 64; ++x) {
        const int32_t low = int32_t(dst.Pixel(x, 1) & 0xFF);
        const int32_t high = int32_t(dst.Pixel(63 - x, 1) & 0xFF);
        EXPECT_NEAR(low + high, 255, 1) << "at " << x;
        if (x > 0) {
            EXPECT_GE(low, int32_t(dst.Pixel(x - 1, 1) & 0xFF)) << "monotone at " << x;
        }
    }
}

// A window that records what reaches it.
class RecordingWindow : public TPresenter {
public:
    struct Sent {
        const TRaster* raster;
        TRect dest;
        int32_t sx, sy;
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    TPoint ClientSize() const override { return TPoint{100, 80}; }
    void Present(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy) override {
        sent.push_back(Sent{&raster, dest, sx, sy});
    }
    void FinishPresents() override { finishedAfter.push_back(sent.size()); }
    std::vector<Sent> sent;
    std::vector<size_t> finishedAfter; // how many were sent at each FinishPresents
};

TEST(WindowCanvas, CopiesGoAtOnceOutsideAnUpdate) {
    TBitmap back;
    back.SetSize(100, 80);
    RecordingWindow window;
    TCanvas canvas(&window);
    canvas.CopyRect(Rect(10, 10, 30, 20), back.Canvas(), Rect(10, 10, 30, 20));
    ASSERT_EQ(window.sent.size(), 1u);
    canvas.CopyRect(Rect(12, 8, 32, 18), back.Canvas(), Rect(12, 8, 32, 18));
    EXPECT_EQ(window.sent.size(), 2u);
    EXPECT_EQ(window.finishedAfter, (std::vector<size_t>{1, 2})) << "each one taken in at once";
}

TEST(WindowCanvas, AnUpdateSendsOverlappingCopiesAsTheirBoundingRectangle) {
    TBitmap back, other;
    back.SetSize(100, 80);
    other.SetSize(100, 80);
    RecordingWindow window;
    TCanvas canvas(&window);
    canvas.BeginUpdate();
    // A penguin's old and new places: one upload.
    canvas.CopyRect(Rect(20, 20, 40, 30), back.Canvas(), Rect(20, 20, 40, 30));
    canvas.CopyRect(Rect(17, 19, 37, 29), back.Canvas(), Rect(17, 19, 37, 29));
    // Far off: the bounding rectangle would cost more than both.
    canvas.CopyRect(Rect(80, 60, 90, 70), back.Canvas(), Rect(80, 60, 90, 70));
    // Overlapping, but from another raster, and from another place of the same one.
    canvas.CopyRect(Rect(82, 62, 92, 72), other.Canvas(), Rect(82, 62, 92, 72));
    canvas.CopyRect(Rect(84, 64, 94, 74), back.Canvas(), Rect(0, 0, 10, 10));
    EXPECT_EQ(window.sent.size(), 3u) << "only the last one waits for the end of the update";
    EXPECT_TRUE(window.finishedAfter.empty()) << "the window may take them in meanwhile";
    canvas.EndUpdate();
    EXPECT_EQ(window.finishedAfter, std::vector<size_t>{4}) << "all taken in as the update ends";
    using Sent = RecordingWindow::Sent;
    const std::vector<Sent> expected{
        {&back, Rect(17, 19, 40, 30), 17, 19},
        {&back, Rect(80, 60, 90, 70), 80, 60},
        {&other, Rect(82, 62, 92, 72), 82, 62},
        {&back, Rect(84, 64, 94, 74), 0, 0},
    };
    EXPECT_EQ(window.sent, expected);
}

TEST(WindowCanvas, NestedUpdatesSendAtTheOutermostEnd) {
    TBitmap back;
    back.SetSize(100, 80);
    RecordingWindow window;
    TCanvas canvas(&window);
    canvas.BeginUpdate();
    canvas.BeginUpdate();
    canvas.CopyRect(Rect(0, 0, 10, 10), back.Canvas(), Rect(0, 0, 10, 10));
    canvas.EndUpdate();
    EXPECT_TRUE(window.sent.empty()) << "an inner update ends nothing";
    canvas.EndUpdate();
    EXPECT_EQ(window.sent.size(), 1u);
    EXPECT_EQ(window.finishedAfter, std::vector<size_t>{1});
    canvas.BeginUpdate();
    canvas.EndUpdate();
    EXPECT_EQ(window.finishedAfter, std::vector<size_t>{1})
        << "an update that sent nothing waits for nothing";
}

TEST(Bitmap, ResizingKeepsTheSharedPart) {
    TBitmap b;
    b.SetSize(4, 3);
    FillWithPositions(b, 0x330000);
    b.SetWidth(2);
    b.SetHeight(5);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Height(), 5);
    EXPECT_EQ(b.Pixel(1, 2), 0x330000u | 2u << 8 | 1u);
    EXPECT_EQ(b.Pixel(1, 4), 0u);
    b.SetSize(-3, 2);
    EXPECT_EQ(b.Width(), 0);
}

constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

struct RectCase {
    TRect a, b;
    TRect intersected, united;
    bool aContainsB;
};

// The algebra on rectangles anywhere in the 32-bit plane: an empty one meets nothing, adds
// nothing to a union and lies in every rectangle.
TEST(Rect, IntersectsUnitesAndContains) {
    const RectCase cases[] = {
        {Rect(0, 0, 10, 8), Rect(4, 2, 20, 5), Rect(4, 2, 10, 5), Rect(0, 0, 20, 8), false},
        {Rect(0, 0, 10, 8), Rect(2, 2, 4, 4), Rect(2, 2, 4, 4), Rect(0, 0, 10, 8), true},
        {Rect(0, 0, 10, 8), Rect(10, 0, 12, 8), TRect{}, Rect(0, 0, 12, 8), false}, // touching
        {Rect(0, 0, 10, 8), Rect(5, 5, 5, 9), TRect{}, Rect(0, 0, 10, 8), true},    // empty b
        {TRect{}, Rect(-3, -2, 1, 1), TRect{}, Rect(-3, -2, 1, 1), false},
        {Rect(kLeast, kLeast, kMost, kMost), Rect(kMost - 1, 0, kMost, 1),
         Rect(kMost - 1, 0, kMost, 1), Rect(kLeast, kLeast, kMost, kMost), true},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.Left << "," << c.a.Top << " " << c.b.Left << "," << c.b.Top);
        EXPECT_EQ(c.a.Intersected(c.b), c.intersected);
        EXPECT_EQ(c.b.Intersected(c.a), c.intersected);
        EXPECT_EQ(c.a.United(c.b), c.united);
        EXPECT_EQ(c.a.Contains(c.b), c.aContainsB);
    }
}

// A move that would carry an edge past the 32-bit range stops it at the range's end.
TEST(Rect, TranslatesWithoutLeavingTheRange) {
    EXPECT_EQ(Rect(1, 2, 5, 6).Translated(-3, 10), Rect(-2, 12, 2, 16));
    EXPECT_EQ(Rect(0, 0, 10, 10).Translated(kMost, 0), Rect(kMost, 0, kMost, 10));
    EXPECT_EQ(Rect(kLeast, 0, kMost, 1).Translated(int64_t(kLeast), int64_t(kMost)),
              Rect(kLeast, kMost, -1, kMost));
    EXPECT_EQ(TRect::OfSize(int64_t(kMost) + 5, 3), Rect(0, 0, kMost, 3));
}

#ifndef NDEBUG
// Where the contracts are checked (builds without NDEBUG), a caller that does not clip is caught
// before a pixel outside a raster is touched.
TEST(CallersClipDeathTest, ARectangleOutsideARasterIsCaught) {
    TBitmap dst, src;
    dst.SetSize(8, 8);
    src.SetSize(4, 4);
    EXPECT_DEATH(Compose::Copy(dst, Rect(6, 6, 9, 8), src, -6, -6, SRCCOPY), "VERIFY");
    EXPECT_DEATH(Compose::Copy(dst, Rect(0, 0, 4, 4), src, 1, 0, SRCCOPY), "VERIFY");
    EXPECT_DEATH(Compose::Enlarge(dst, src, Rect(2, 2, 5, 4), 2), "VERIFY");
}
#endif

} // namespace
