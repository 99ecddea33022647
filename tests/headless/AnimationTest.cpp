// The animation as a user sees it: the headless screen after the first paint and after every tick,
// compared pixel for pixel with an independent model of the scene.
#include "RunFixture.h"
#include "SceneModel.h"

#include "platform/TApplication.h"
#include "platform/TCanvas.h"
#include "saver/Scene.h"
#include "saver/TForm1.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

namespace {

using headless::Recorded;
using headless::Screen;

// Writes settings and drives a full saver run through RunFixture, checking each frame against a
// SceneModel built from the same settings.
class Animation : public RunFixture {
protected:
    void Settings(int32_t speed, int32_t count) {
        std::ostringstream s;
        s << "[Glacimo]\nSpeed=" << speed << "\nPenguins=" << count << "\n";
        WriteSettings(s.str());
    }

    // Runs the saver for ticks ticks and checks every frame against the model.
    void ExpectMatchesModel(int32_t w, int32_t h, int32_t speed, int32_t count, int ticks) {
        headless::Reset(w, h);
        Settings(speed, count);
        // The model gets the speed uncapped here, so the speeds passed to this fixture are those
        // the saver uses as they are.
        SceneModel model(GLACIMO_BUILD, w, h, speed, count);
        TBitmap expected, erased;
        int mismatches = 0;
        // Checking stops after the first mismatch, so a broken run reports one failure, not one
        // per later pass.
        auto check = [&](int pass) {
            if (mismatches > 0) {
                return;
            }
            model.ComposeScreen(expected);
            // The screen is checked first; the erase check only runs while the screen still
            // matches, so both failures never come from one pass.
            if (!SameScreen(expected, Screen())) {
                ++mismatches;
                ADD_FAILURE() << w << "x" << h << " speed " << speed << " count " << count
                              << ": screen differs from the model after pass " << pass;
                return;
            }
            if (!ErasedIsPristine(model.Pristine(), erased)) {
                ++mismatches;
                ADD_FAILURE() << "erasing leaves something behind after pass " << pass;
            }
        };
        headless::PostCall([&] { check(0); });
        for (int k = 1; k <= ticks; ++k) {
            headless::PostTick();
            // k is captured by value because the loop variable has ended by the time the call
            // runs.
            headless::PostCall([&, k] {
                model.Advance();
                check(k);
            });
        }
        Run({"/s"});
        EXPECT_TRUE(Recorded().errorBoxes.empty());
        // No key is queued, so the run can only end by the queue running dry.
        EXPECT_TRUE(Recorded().loopRanDry);
    }

    // There is no size check. Each row compares a's width, so b must be at least as large as a.
    static bool SameScreen(const TBitmap& a, const TBitmap& b) {
        for (int32_t y = 0; y < a.Height(); ++y) {
            if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) {
                return false;
            }
        }
        return true;
    }

    // The back buffer with every save bitmap put back, highest index first.
    static bool ErasedIsPristine(const TBitmap& pristine, TBitmap& erased) {
        // erased is resized to the back buffer on every call, so the caller does not size it.
        erased.SetSize(Scene.BackBuffer->Width(), Scene.BackBuffer->Height());
        erased.Canvas()->CopyMode = SRCCOPY;
        erased.Canvas()->Draw(0, 0, Scene.BackBuffer.get());
        // For a count of 5, i runs from 4 down to 0. A count of 0 or below puts nothing back.
        for (int32_t i = Scene.PenguinCount - 1; i >= 0; --i) {
            erased.Canvas()->CopyRect(PenguinRect(Scene.Pos[i]), Scene.SaveBitmaps[i]->Canvas(),
                                      Scene.SpriteRect);
        }
        return SameScreen(pristine, erased);
    }
};

class SmallScreen : public Animation,
                    public testing::WithParamInterface<std::tuple<int32_t, int32_t>> {};

TEST_P(SmallScreen, PenguinsOverlapAndWrap) {
    // The tuple's order is count, then speed. Counts 1 to 5 times the four speeds gives 20 cases.
    const auto [count, speed] = GetParam();
    ExpectMatchesModel(300, 200, speed, count, 160);
}

INSTANTIATE_TEST_SUITE_P(Animation, SmallScreen,
                         testing::Combine(testing::Range(1, 6), testing::Values(0, 1, 6, -1)));

TEST_F(Animation, OrdinaryScreenFullSpeed) {
    ExpectMatchesModel(800, 600, 6, 5, 220);
}

class AbsurdSpeedScreens : public Animation, public testing::WithParamInterface<int32_t> {};

TEST_P(AbsurdSpeedScreens, FromAHandEditedFileWrapsAround) {
    ExpectMatchesModel(300, 200, GetParam(), 5, 12);
}

// -2147483647 - 1 spells INT32_MIN without a literal that overflows int.
INSTANTIATE_TEST_SUITE_P(Animation, AbsurdSpeedScreens,
                         testing::Values(-2147483647 - 1, -1431655765));

class NoPenguins : public Animation, public testing::WithParamInterface<int32_t> {};

TEST_P(NoPenguins, ShowBackgroundAndLogoOnly) {
    ExpectMatchesModel(640, 480, 3, GetParam(), 3);
}

// A zero and a negative count both leave only the background and logo.
INSTANTIATE_TEST_SUITE_P(Animation, NoPenguins, testing::Values(0, -3));

TEST_F(Animation, ALaterPaintLeavesNoStillImageBehind) {
    headless::Reset(400, 300);
    Settings(2, 5);
    SceneModel model(GLACIMO_BUILD, 400, 300, 2, 5);
    TBitmap expected, erased;
    bool same = false, pristine = false;
    headless::PostTick();
    // Queued between the two ticks, so the model has to advance, move to the next frames, and
    // advance again.
    headless::PostPaint(Rect(0, 0, 400, 300)); // the window uncovered
    headless::PostTick();
    headless::PostCall([&] {
        model.Advance();    // the first tick
        model.NextFrames(); // the later paint moves the frames on, not the penguins
        model.Advance();    // the second tick
        model.ComposeScreen(expected);
        same = SameScreen(expected, Screen());
        pristine = ErasedIsPristine(model.Pristine(), erased);
    });
    Run({"/s"});
    // Two paints: the first one of the run and the queued one.
    EXPECT_EQ(Recorded().paints, 2);
    EXPECT_TRUE(same);
    EXPECT_TRUE(pristine);
}

} // namespace
