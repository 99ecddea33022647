// What the saver window builds at creation: back buffer, logo place, frame tables, save bitmaps,
// and the starting places.
#include "RunFixture.h"

#include "platform/TCanvas.h"
#include "saver/Scene.h"
#include "saver/TForm1.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using headless::Recorded;

// Each scene test runs the saver in run mode and looks at the global Scene from a call posted into
// the message loop. Once Run returns the window has released its scene, as the last test shows, so
// the scene must be read while the loop is still running.
class SceneSetup : public RunFixture {
protected:
    // Runs the saver on a w x h screen and calls look inside the loop, after the first paint.
    void RunAndLook(int32_t w, int32_t h, const std::string& settings, std::function<void()> look) {
        headless::Reset(w, h);
        WriteSettings(settings);
        // The call is queued before Run so that it executes while the window and its scene still
        // exist.
        headless::PostCall(std::move(look));
        Run({"/s"});
        // An error box from any step of the run, such as a failed resource load, fails the test
        // even when the look passed.
        EXPECT_TRUE(Recorded().errorBoxes.empty());
    }
};

struct LogoCase {
    int32_t w, h, left, top;
};

class LogoPlace : public SceneSetup, public testing::WithParamInterface<LogoCase> {};

// The expected placement is left = (w - 360) / 2 and top = (h - 140) / 2 in C++ integer division,
// which rounds toward zero. For 1023x767 that gives 663/2 = 331 and 627/2 = 313. For a 359-wide
// screen, -1/2 is 0, where rounding down would give -1. For 320x240 it gives -20 and 50.
TEST_P(LogoPlace, TheLogoLandsInTheMiddleByTruncatingDivision) {
    const LogoCase& c = GetParam();
    TBitmap back, logo;
    back.LoadFromResourceName("BACK");
    logo.LoadFromResourceName("LOGO");
    TBitmap expected;
    expected.SetSize(c.w, c.h);
    // The backdrop is stretched over the whole screen first; the 360x140 logo is then copied over
    // it pixel by pixel.
    expected.Canvas()->StretchDraw(Rect(0, 0, c.w, c.h), &back);
    for (int32_t y = 0; y < 140; ++y) {
        for (int32_t x = 0; x < 360; ++x) {
            // Logo pixels that fall outside the screen are skipped; a negative left, as on the
            // 320-wide screen, needs this.
            if (c.left + x >= 0 && c.left + x < c.w && c.top + y >= 0 && c.top + y < c.h) {
                expected.SetPixel(c.left + x, c.top + y, logo.Pixel(x, y));
            }
        }
    }
    // The result starts false, so a failed ASSERT inside the call, which only leaves the lambda,
    // still fails the EXPECT below.
    bool same = false;
    // Without penguins the back buffer keeps exactly the composed scene.
    RunAndLook(c.w, c.h, "[Glacimo]\nPenguins=0\n", [&] {
        ASSERT_EQ(Scene.BackBuffer->Width(), c.w);
        ASSERT_EQ(Scene.BackBuffer->Height(), c.h);
        same = true;
        for (int32_t y = 0; y < c.h && same; ++y) {
            // Compares one whole row of raw pixels at a time; the loop stops at the first row that
            // differs.
            same = std::equal(expected.ScanLine(y), expected.ScanLine(y) + c.w,
                              Scene.BackBuffer->ScanLine(y));
        }
    });
    EXPECT_TRUE(same) << c.w << "x" << c.h;
}

INSTANTIATE_TEST_SUITE_P(Scene, LogoPlace,
                         testing::Values(LogoCase{1024, 768, 332, 314},
                                         LogoCase{1366, 768, 503, 314},
                                         LogoCase{1280, 1024, 460, 442},
                                         LogoCase{1023, 767, 331, 313}, LogoCase{359, 480, 0, 170},
                                         LogoCase{320, 240, -20, 50}));

struct SaveCase {
    const char* settings;
    int32_t count, speed;
};

class SaveBitmapCount : public SceneSetup, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveBitmapCount, OneOfFrameSizePerPenguinInUse) {
    const SaveCase& c = GetParam();
    // The save bitmaps take their size from the sprite rectangle's right and bottom edges, which
    // differ between the two builds: 140x100 or 120x100.
    const TRect sprite = GLACIMO_BUILD == 1 ? Rect(0, 0, 140, 100) : Rect(0, 0, 120, 100);
    RunAndLook(800, 600, c.settings, [&] {
        EXPECT_EQ(Scene.PenguinCount, c.count) << c.settings;
        EXPECT_EQ(Scene.Speed, c.speed) << c.settings;
        EXPECT_EQ(Scene.SpriteRect, sprite);
        for (int32_t i = 0; i < kMaxPenguins; ++i) {
            // Exactly the slots below the penguin count hold a save bitmap. With a count of -2 no
            // slot has one.
            ASSERT_EQ(Scene.SaveBitmaps[i] != nullptr, i < c.count) << c.settings << " slot " << i;
            if (Scene.SaveBitmaps[i]) {
                EXPECT_EQ(Scene.SaveBitmaps[i]->Width(), sprite.Right);
                EXPECT_EQ(Scene.SaveBitmaps[i]->Height(), sprite.Bottom);
            }
        }
    });
}

// Settings are capped from above but not from below. Penguins=9 becomes 5 and Speed=7 becomes 6,
// while Penguins=-2 and Speed=0 are kept as they are. An empty settings file gives one penguin at
// speed 3.
INSTANTIATE_TEST_SUITE_P(Scene, SaveBitmapCount,
                         testing::Values(SaveCase{"[Glacimo]\nPenguins=9\nSpeed=7\n", 5, 6},
                                         SaveCase{"[Glacimo]\nPenguins=3\n", 3, 3},
                                         SaveCase{"", 1, 3},
                                         SaveCase{"[Glacimo]\nPenguins=-2\nSpeed=0\n", -2, 0}));

class StartPlaces : public SceneSetup, public testing::WithParamInterface<const char*> {};

TEST_P(StartPlaces, AllFiveSlotsAndNoMoveYet) {
    // The starting places depend only on the build, not on the settings, and every slot gets one
    // even when fewer penguins are in use. In build 1, slot 0 starts at x 1200, right of the
    // 800-wide screen.
    const TPoint build1[5] = {{1200, 600}, {160, 480}, {640, 240}, {320, 360}, {800, 120}};
    const TPoint build2[5] = {{400, 600}, {0, 480}, {700, 120}, {200, 360}, {600, 240}};
    const TPoint* places = GLACIMO_BUILD == 1 ? build1 : build2;
    RunAndLook(800, 600, GetParam(), [&] {
        for (int i = 0; i < kMaxPenguins; ++i) {
            EXPECT_EQ(Scene.Pos[i], places[i]) << "slot " << i;
            // Right after the first paint no tick has run yet: the old place equals the new one
            // and no target rectangle is set.
            EXPECT_EQ(Scene.OldPos[i], places[i]) << "slot " << i;
            EXPECT_EQ(Scene.NewRect[i], TRect{}) << "slot " << i;
        }
        EXPECT_EQ(Scene.StepX, -3);
        EXPECT_EQ(Scene.StepY, -1);
    });
}

INSTANTIATE_TEST_SUITE_P(Scene, StartPlaces,
                         testing::Values("[Glacimo]\nPenguins=1\nSpeed=1\n",
                                         "[Glacimo]\nPenguins=5\nSpeed=6\n"));

// A posted key press ends the run. Afterwards the scene's back buffer and its first sprite and
// save-bitmap slots are checked to be null.
TEST_F(SceneSetup, TheWindowReleasesTheSceneWhenItCloses) {
    headless::PostKey(' ');
    Run({"/s"});
    EXPECT_EQ(Scene.BackBuffer, nullptr);
    EXPECT_EQ(Scene.Sprites[0], nullptr);
    EXPECT_EQ(Scene.SaveBitmaps[0], nullptr);
}

} // namespace
