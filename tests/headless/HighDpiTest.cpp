// Both forms on a display denser than 96 pixels per inch: the dialog laid out at the display's
// scale, the saver's scene drawn for a screen that many times smaller and shown in whole blocks of
// screen pixels, with the mouse still measured in screen pixels.
#include "RunFixture.h"
#include "SceneModel.h"

#include "saver/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using headless::Control;
using headless::Recorded;

struct ScaledScreen {
    int32_t ppi;
    int32_t width, height;           // the screen
    int32_t sceneWidth, sceneHeight; // what the saver draws for
    friend std::ostream& operator<<(std::ostream& out, const ScaledScreen& c) {
        return out << c.ppi << " ppi on " << c.width << "x" << c.height;
    }
};

class ScaledSaver : public RunFixture, public testing::WithParamInterface<ScaledScreen> {
protected:
    // Screen pixel (x, y) shows scene pixel (x / s, y / s); the last column and row of the scene
    // also cover what a screen that is no multiple of s has left over.
    static bool ShowsEnlarged(const TBitmap& scene, const TBitmap& screen, int32_t s) {
        for (int32_t y = 0; y < screen.Height(); ++y) {
            const uint32_t* row = scene.ScanLine(std::min(y / s, scene.Height() - 1));
            const uint32_t* shown = screen.ScanLine(y);
            for (int32_t x = 0; x < screen.Width(); ++x) {
                if (shown[x] != row[std::min(x / s, scene.Width() - 1)]) {
                    ADD_FAILURE() << "screen pixel " << x << "," << y;
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_P(ScaledSaver, DrawsTheSmallerScreensSceneInWholeBlocks) {
    const ScaledScreen& c = GetParam();
    const int32_t s = std::max(c.ppi / 96, 1);
    headless::Reset(c.width, c.height);
    headless::SetPixelsPerInch(c.ppi);
    WriteSettings("[Glacimo]\nSpeed=6\nPenguins=5\n");
    SceneModel model(GLACIMO_BUILD, c.sceneWidth, c.sceneHeight, 6, 5);
    TBitmap expected;
    int passes = 0, differing = -1; // the first pass whose screen differs
    auto check = [&] {
        model.ComposeScreen(expected);
        if (differing < 0 && !ShowsEnlarged(expected, headless::Screen(), s)) {
            differing = passes;
        }
        ++passes;
    };
    // Long enough for every penguin of the scene to leave it and come back.
    constexpr int kTicks = 90;
    headless::PostCall([&] {
        EXPECT_EQ(Scene.BackBuffer->Width(), c.sceneWidth);
        EXPECT_EQ(Scene.BackBuffer->Height(), c.sceneHeight);
        check();
    });
    for (int k = 1; k <= kTicks; ++k) {
        headless::PostTick();
        headless::PostCall([&] {
            model.Advance();
            check();
        });
    }
    Run({"/s"});
    EXPECT_EQ(passes, kTicks + 1);
    EXPECT_EQ(differing, -1) << c.ppi << " ppi, " << c.width << "x" << c.height;
    const auto& w = Recorded().windows.at(0);
    EXPECT_EQ((std::vector{w.left, w.top, w.width, w.height}),
              (std::vector{0, 0, c.width, c.height}));
    EXPECT_TRUE(Recorded().errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(HighDpi, ScaledSaver,
                         testing::Values(ScaledScreen{192, 800, 600, 400, 300},
                                         ScaledScreen{192, 801, 601, 400, 300},
                                         ScaledScreen{288, 1202, 901, 400, 300},
                                         ScaledScreen{191, 400, 300, 400, 300},
                                         ScaledScreen{144, 400, 300, 400, 300}));

struct Move {
    int32_t x, y;
    bool open;
    friend std::ostream& operator<<(std::ostream& out, const Move& m) {
        return out << m.x << "," << m.y;
    }
};

class ScaledSaverMoves : public RunFixture, public testing::WithParamInterface<Move> {};

TEST_P(ScaledSaverMoves, KeepTheirTenScreenPixels) {
    const Move& m = GetParam();
    headless::Reset(1600, 1200);
    headless::SetPixelsPerInch(192);
    headless::SetCursorPos(500, 400);
    headless::PostMouseMove(m.x, m.y);
    Run({"/s"});
    EXPECT_EQ(Recorded().loopRanDry, m.open) << m.x << "," << m.y;
}

INSTANTIATE_TEST_SUITE_P(HighDpi, ScaledSaverMoves,
                         testing::Values(Move{510, 410, true}, Move{490, 390, true},
                                         Move{511, 400, false}, Move{500, 389, false}));

struct DialogLayout {
    int32_t ppi;
    std::vector<int32_t> window; // left, top, width, height
    int32_t fontHeight;
    TRect label1, speedSet, pnPG, okBtn;
    friend std::ostream& operator<<(std::ostream& out, const DialogLayout& c) {
        return out << c.ppi << " ppi";
    }
};

class ScaledDialog : public RunFixture, public testing::WithParamInterface<DialogLayout> {};

TEST_P(ScaledDialog, HasEveryLengthScaledAndStaysCentred) {
    const DialogLayout& c = GetParam();
    headless::Reset(1024, 768);
    headless::SetPixelsPerInch(c.ppi);
    Run({"/c"});
    const auto& w = Recorded().windows.at(0);
    EXPECT_EQ((std::vector{w.left, w.top, w.width, w.height}), c.window);
    EXPECT_EQ(w.fontHeight, c.fontHeight);
    EXPECT_EQ(Control("Label1").bounds, c.label1);
    EXPECT_EQ(Control("SpeedSet").bounds, c.speedSet);
    EXPECT_EQ(Control("pnPG").bounds, c.pnPG);
    EXPECT_EQ(Control("OKBtn").bounds, c.okBtn);
}

// Panel1's children sit inside its two-pixel border, which is the system's and is not scaled.
INSTANTIATE_TEST_SUITE_P(HighDpi, ScaledDialog,
                         testing::Values(DialogLayout{96,
                                                      {387, 318, 250, 132},
                                                      14,
                                                      Rect(18, 20, 51, 34),
                                                      Rect(82, 22, 203, 31),
                                                      Rect(210, 41, 231, 62),
                                                      Rect(67, 100, 127, 124)},
                                         DialogLayout{144,
                                                      {324, 285, 375, 198},
                                                      21,
                                                      Rect(26, 29, 76, 50),
                                                      Rect(122, 32, 304, 46),
                                                      Rect(314, 61, 346, 93),
                                                      Rect(101, 150, 191, 186)},
                                         DialogLayout{192,
                                                      {262, 252, 500, 264},
                                                      28,
                                                      Rect(34, 38, 100, 66),
                                                      Rect(162, 42, 404, 60),
                                                      Rect(418, 80, 460, 122),
                                                      Rect(134, 200, 254, 248)}));

} // namespace
