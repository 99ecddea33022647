// Each build's motion rule at its edges.
#include "RunFixture.h"
#include "SceneModel.h"

#include "saver/Scene.h"
#include "saver/TForm1.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Motion : public RunFixture {
protected:
    void RunAndMove(int32_t w, int32_t h, int32_t speed, std::function<void()> look) {
        headless::Reset(w, h);
        WriteSettings("[Glacimo]\nPenguins=1\nSpeed=" + std::to_string(speed) + "\n");
        headless::PostCall(std::move(look));
        Run({"/s"});
    }
    // Puts penguin 0 at p, moves once, and gives the new place.
    static TPoint MoveFrom(TPoint p) {
        Scene.Pos[0] = p;
        Form1->MovePenguins();
        EXPECT_EQ(Scene.OldPos[0], p);
        EXPECT_EQ(Scene.NewRect[0], PenguinRect(Scene.Pos[0]));
        return Scene.Pos[0];
    }
};

#if GLACIMO_BUILD == 1

TEST_F(Motion, DriftsLeftAndUpAndWrapsOnlyPastTheEdge) {
    struct Case {
        TPoint from, to;
    };
    const Case cases[] = {
        {{100, 100}, {97, 99}},     {{-137, 50}, {-140, 49}}, // right edge lands on 0: no wrap yet
        {{-138, 50}, {800, 49}},                              // -141 wraps to W exactly
        {{50, -99}, {47, -100}},    {{50, -100}, {47, 600}},  // -101 wraps to H exactly
        {{-138, -100}, {800, 600}},                           // both in one tick
    };
    RunAndMove(800, 600, 1, [&] {
        for (const auto& c : cases) {
            EXPECT_EQ(MoveFrom(c.from), c.to) << c.from.x << "," << c.from.y;
        }
    });
}

#else

TEST_F(Motion, RisesAndReentersAtTheGeneratorsPlaces) {
    RunAndMove(800, 600, 1, [&] {
        EXPECT_EQ(MoveFrom({300, -99}), (TPoint{300, -100})); // y + 100 = 0: no wrap, x stays
        for (int32_t x : {249, 104, 686, 244}) {
            EXPECT_EQ(MoveFrom({300, -100}), (TPoint{x, 600}));
        }
    });
}

TEST_F(Motion, AWindowAsWideAsTheMarginReentersAtItsLeftEdge) {
    RunAndMove(100, 600, 1, [&] {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(MoveFrom({7, -100}).x, 0);
        }
    });
}

TEST_F(Motion, NarrowerWindowsReenterWithinTheirBand) {
    RunAndMove(60, 600, 1, [&] {
        for (int k = 0; k < 50; ++k) {
            const int32_t x = MoveFrom({7, -100}).x;
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 39);
        }
    });
}

#endif

TEST_F(Motion, SpeedZeroKeepsEveryPenguinInPlace) {
    RunAndMove(800, 600, 0, [&] {
        const TPoint start = Scene.Pos[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(MoveFrom(start), start);
        }
    });
}

// Near the end of the coordinate range, where the step wraps; the scene model moves a penguin
// from the same place by the rules written out again, so each landing place is checked.
class AbsurdSpeedMoves : public Motion, public testing::WithParamInterface<int32_t> {};

TEST_P(AbsurdSpeedMoves, WrapsWithoutUndefinedBehaviour) {
    const int32_t speed = GetParam();
    RunAndMove(800, 600, speed, [&] {
        SceneModel model(GLACIMO_BUILD, 800, 600, speed, 1);
        TPoint p{2147483600, 2147483600};
        model.Place(0, p);
        for (int k = 0; k < 4; ++k) {
            p = MoveFrom(p);
            model.Advance();
            EXPECT_EQ(p, model.Position(0)) << "speed " << speed << ", move " << k;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Motion, AbsurdSpeedMoves,
                         testing::Values(-2147483647 - 1, -715827883, -1));

} // namespace
