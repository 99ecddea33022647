// Display resolution: the rounding of scaled lengths, the whole-number enlargement of a canvas, a
// resource's text, and a form's layout at another resolution.
#include "platform/Dpi.h"
#include "platform/Compose.h"
#include "platform/TFormLayout.h"
#include "platform/TRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct MulDivCase {
    int32_t a, b, c, expected;
};

// Each case is checked against the exact quotient a * b / c, rounded half away from zero.
class MulDivRounding : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, GoesHalfAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(Dpi::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// Traced: 67 * 144 / 96 is 100.5 and gives 101, -3 * 144 / 96 is -4.5 and gives -5, and 4 / 3
// gives 1. kMax * 960 / 96 is ten times kMax, and kMin * -1 is one past kMax. Both need the
// product formed without 32-bit overflow and the answer held to the int32_t range.
INSTANTIATE_TEST_SUITE_P(
    Dpi, MulDivRounding,
    testing::Values(MulDivCase{250, 144, 96, 375}, MulDivCase{132, 192, 96, 264},
                    MulDivCase{9, 144, 96, 14},   // 13.5
                    MulDivCase{67, 144, 96, 101}, // 100.5
                    MulDivCase{-3, 144, 96, -5},  // -4.5
                    MulDivCase{3, -144, 96, -5},  // the sign of the product
                    MulDivCase{7, 120, 96, 9},    // 8.75
                    MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3}, MulDivCase{4, 1, 3, 1},
                    MulDivCase{0, 144, 96, 0}, MulDivCase{kMax, 960, 96, kMax},
                    MulDivCase{kMin, 960, 96, kMin}, MulDivCase{kMin, -1, 1, kMax}));

// At the stored resolution the factor is one, so every value, the extremes included, must come
// back with no rounding drift.
TEST(Dpi, At96EveryLengthStaysAsStored) {
    for (int32_t v = -2000; v <= 2000; ++v) {
        ASSERT_EQ(Dpi::Scale(v, Dpi::Stored), v);
    }
    EXPECT_EQ(Dpi::Scale(kMax, Dpi::Stored), kMax);
    EXPECT_EQ(Dpi::Scale(kMin, Dpi::Stored), kMin);
}

struct IntegerScaleCase {
    int32_t ppi, scale;
};

class WholeScale : public testing::TestWithParam<IntegerScaleCase> {};

TEST_P(WholeScale, IsTheWholePartOfPpiOver96AtLeastOne) {
    EXPECT_EQ(Dpi::IntegerScale(GetParam().ppi), GetParam().scale) << GetParam().ppi;
}

// The whole part of ppi / 96: 191 / 96 is 1.99 and gives 1, 287 gives 2 and 288 gives 3.
INSTANTIATE_TEST_SUITE_P(Dpi, WholeScale,
                         testing::Values(IntegerScaleCase{Dpi::Lowest, 1}, IntegerScaleCase{72, 1},
                                         IntegerScaleCase{96, 1}, IntegerScaleCase{144, 1},
                                         IntegerScaleCase{191, 1}, IntegerScaleCase{192, 2},
                                         IntegerScaleCase{287, 2}, IntegerScaleCase{288, 3},
                                         IntegerScaleCase{Dpi::Highest, 10}));

// Limit clamps to [Dpi::Lowest, Dpi::Highest] and leaves an in-range value alone. FromText below
// answers 96 for text out of range instead of clamping it.
TEST(Dpi, AnAnswerOutsideEveryDisplaysIsHeldToTheLimits) {
    EXPECT_EQ(Dpi::Limit(0), Dpi::Lowest);
    EXPECT_EQ(Dpi::Limit(kMin), Dpi::Lowest);
    EXPECT_EQ(Dpi::Limit(kMax), Dpi::Highest);
    EXPECT_EQ(Dpi::Limit(192), 192);
}

struct TextCase {
    const char* text;
    int32_t ppi;
};

class ResourceText : public testing::TestWithParam<TextCase> {};

// A value that no display has (a dialog of 63 x 33 pixels at 24) counts as none.
TEST_P(ResourceText, GivesANumberThatADisplayCanHaveRoundedOr96) {
    EXPECT_EQ(Dpi::FromText(GetParam().text), GetParam().ppi) << '"' << GetParam().text << '"';
}

// Text is rounded before the range check. 143.9 gives 144, and 47.5 rounds to 48 and is Lowest,
// while 47.4 gives 47 and falls back to 96. 960.4 rounds to Highest, while 960.5 gives 961 and
// falls back. So the cases put Lowest at 48 and Highest at 960. Blanks around the number are
// accepted; trailing letters, negatives, NaN, infinity and overflow are not.
INSTANTIATE_TEST_SUITE_P(
    Dpi, ResourceText,
    testing::Values(TextCase{"192", 192}, TextCase{"96", 96}, TextCase{"143.9", 144},
                    TextCase{" 120\t", 120}, TextCase{"72", 72}, TextCase{"", 96},
                    TextCase{"abc", 96}, TextCase{"192dpi", 96}, TextCase{"-192", 96},
                    TextCase{"0", 96}, TextCase{"nan", 96}, TextCase{"inf", 96},
                    TextCase{"1e400", 96}, TextCase{"0.4", 96}, TextCase{"2", 96},
                    TextCase{"24", 96}, TextCase{"47.4", 96}, TextCase{"47.5", Dpi::Lowest},
                    TextCase{"48", Dpi::Lowest}, TextCase{"960.4", Dpi::Highest},
                    TextCase{"960.5", 96}, TextCase{"1e9", 96}));

// A raster whose every pixel names its own position.
void FillWithPositions(TRaster& r) {
    // Packs y into the second byte and x into the lowest, so each pixel of a raster up to 256 wide
    // has a distinct value naming its source.
    for (int32_t y = 0; y < r.Height(); ++y) {
        for (int32_t x = 0; x < r.Width(); ++x) {
            r.SetPixel(x, y, uint32_t(y) << 8 | uint32_t(x));
        }
    }
}

struct EnlargeCase {
    TRect source;
    int32_t scale;
    int32_t width, height; // of the destination
};

class Enlarging : public testing::TestWithParam<EnlargeCase> {};

TEST_P(Enlarging, RepeatsEachPixelAndTheLastColumnAndRowBeyond) {
    const EnlargeCase& c = GetParam();
    TRaster src, dst;
    src.SetSize(5, 4);
    FillWithPositions(src);
    dst.SetSize(c.width, c.height);
    // Opaque black differs from every position value, whose top byte is zero, so a pixel that
    // Enlarge leaves unwritten fails the check.
    dst.Fill(0xFF000000);
    Compose::Enlarge(dst, src, c.source, c.scale);
    // The expected source pixel is x / scale clamped to these last indices, so destination pixels
    // past the enlarged source repeat the edge.
    const int32_t lastX = int32_t(c.source.Width()) - 1, lastY = int32_t(c.source.Height()) - 1;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const int32_t sx = c.source.Left + std::min(x / c.scale, lastX);
            const int32_t sy = c.source.Top + std::min(y / c.scale, lastY);
            ASSERT_EQ(dst.Pixel(x, y), src.Pixel(sx, sy)) << "at " << x << "," << y;
        }
    }
}

// Rect(1, 1, 4, 3) covers 3 x 2 source pixels, which fill 9 x 6 at scale 3. In the 11 x 8 case,
// columns 9 and 10 and rows 6 and 7 must repeat source column 3 and row 2. The last case has 3
// destination rows where the scale would make 4, so the rest is cut.
INSTANTIATE_TEST_SUITE_P(Dpi, Enlarging,
                         testing::Values(EnlargeCase{Rect(0, 0, 5, 4), 2, 10, 8},
                                         EnlargeCase{Rect(0, 0, 5, 4), 1, 5, 4},
                                         EnlargeCase{Rect(1, 1, 4, 3), 3, 9, 6},
                                         EnlargeCase{Rect(1, 1, 4, 3), 3, 11, 8}, // past both
                                         EnlargeCase{Rect(4, 3, 5, 4), 2, 3, 2},  // one pixel
                                         EnlargeCase{Rect(0, 2, 5, 4), 2, 10, 3}));

// Lengths as stored for Dpi::Stored. The timer has no geometry, and the bar's Min, Max and
// Position are counts, not lengths.
const TComponentDescription kComponents[] = {
    {.Kind = TComponentKind::Timer, .Name = "Timer1", .Interval = 40},
    {.Kind = TComponentKind::ScrollBar,
     .Name = "Bar",
     .Left = 72,
     .Top = 12,
     .Width = 121,
     .Height = 9,
     .Min = 1,
     .Max = 6,
     .Position = 3},
    {.Kind = TComponentKind::Button,
     .Name = "OK",
     .Left = 67,
     .Top = 100,
     .Width = 60,
     .Height = 24,
     .Caption = "OK"},
};

const TFormDescription kDescription{.ClassName = "TLaidOut",
                                    .Left = 200,
                                    .Top = 108,
                                    .ClientWidth = 250,
                                    .ClientHeight = 132,
                                    .Font = {.Height = 14},
                                    .Components = kComponents};

// At 144 each length is multiplied by 1.5 and rounded half away from zero: the bar's width 121
// gives 181.5 and so 182, its height 9 gives 14, and the button's left 67 gives 101. The form's
// Left and Top stay 200 and 108.
TEST(FormLayout, ScalesEveryLengthButTheFormsPlace) {
    TFormLayout layout;
    layout.Load(kDescription, 144);
    const TFormDescription& f = layout.Form();
    EXPECT_EQ(layout.PixelsPerInch(), 144);
    EXPECT_EQ((std::vector{f.Left, f.Top, f.ClientWidth, f.ClientHeight, f.Font.Height}),
              (std::vector{200, 108, 375, 198, 21}));
    ASSERT_EQ(f.Components.size(), 3u);
    const TComponentDescription& bar = f.Components[1];
    EXPECT_EQ((std::vector{bar.Left, bar.Top, bar.Width, bar.Height}),
              (std::vector{108, 18, 182, 14}));
    EXPECT_EQ(bar.Position, 3);
    const TComponentDescription& ok = f.Components[2];
    EXPECT_EQ((std::vector{ok.Left, ok.Top, ok.Width, ok.Height}), (std::vector{101, 150, 90, 36}));
    EXPECT_EQ(f.Components[0].Interval, 40u);
}

// Goes 120, then 144, then Dpi::Stored. The lengths must return to the stored ones, and the
// descriptions must be rewritten where they lie. So a pointer taken after Load still reaches the
// bar, and the form's component list shares the layout's storage.
TEST(FormLayout, ScalesFromTheStoredLengthsEachTimeInPlace) {
    TFormLayout layout;
    layout.Load(kDescription, 120);
    const TComponentDescription* bar = &layout.Components()[1];
    layout.ScaleTo(144);
    layout.ScaleTo(Dpi::Stored);
    EXPECT_EQ(&layout.Components()[1], bar) << "a control's description moved";
    EXPECT_EQ(layout.Form().Components.data(), layout.Components().data());
    EXPECT_EQ((std::vector{bar->Left, bar->Top, bar->Width, bar->Height}),
              (std::vector{72, 12, 121, 9}));
    EXPECT_EQ(layout.Form().ClientWidth, 250);
    EXPECT_EQ(layout.Form().Font.Height, 14);
}

} // namespace
