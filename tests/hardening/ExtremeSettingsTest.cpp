// The lowest and highest values that a hand-edited settings file can hold, in every spelling that
// reads as them: the saver runs on them through its real settings reading, animates as the model
// says, and ends at a key like any other run.
#include "../headless/SceneModel.h"
#include "SaverRun.h"

#include "platform/headless/Headless.h"
#include "saver/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// One settings file's two texts, the values the saver is expected to read from them, and the name
// that also names the test instance.
struct ExtremeCase {
    const char* name;
    StoredSettings stored;
    int32_t speed, penguins; // what the file's texts read as
};

constexpr int32_t kLowest = INT32_MIN;
constexpr int32_t kHighest = INT32_MAX;

// Each spelling of a limit must read as the same int32_t: 0x80000000 and $80000000 are the bit
// pattern of INT32_MIN, and 0x7FFFFFFF and $7fffffff are that of INT32_MAX.
const ExtremeCase kCases[] = {
    {"LowestPenguins", {"3", "-2147483648"}, 3, kLowest},
    {"LowestPenguinsZeroX", {"3", "0x80000000"}, 3, kLowest},
    {"LowestPenguinsDollar", {"3", "$80000000"}, 3, kLowest},
    {"HighestPenguins", {"3", "2147483647"}, 3, kHighest},
    {"LowestSpeed", {"-2147483648", "5"}, kLowest, 5},
    {"LowestSpeedZeroX", {"0x80000000", "5"}, kLowest, 5},
    {"LowestSpeedDollar", {"$80000000", "5"}, kLowest, 5},
    {"HighestSpeed", {"2147483647", "5"}, kHighest, 5},
    {"BothLowest", {"-2147483648", "-2147483648"}, kLowest, kLowest},
    {"BothHighest", {"0x7FFFFFFF", "$7fffffff"}, kHighest, kHighest},
    {"LowestSpeedHighestPenguins", {"-2147483648", "2147483647"}, kLowest, kHighest},
};
constexpr int32_t kWidth = 640, kHeight = 480;
constexpr int kTicks = 40;

class ExtremeSettings : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeSettings, RunAsTheModelSaysAndEndAtAKey) {
    const ExtremeCase& c = GetParam();
    // The model gets the speed capped at 6, as the saver caps it. INT32_MIN stays as it is, and
    // the penguin count is passed unchanged for the model to limit itself.
    SceneModel model(GLACIMO_BUILD, kWidth, kHeight, std::min(c.speed, 6), c.penguins);
    TBitmap expected;
    int firstWrong = -1;
    bool closedAfterTicks = false;
    // All of the lambda's work is queued before the loop runs. Each tick is followed by a call
    // that advances the model and compares, so every comparison sees the screen just after its own
    // tick.
    const int code = RunSaver(kWidth, kHeight, c.stored, [&] {
        for (int tick = 1; tick <= kTicks; ++tick) {
            headless::PostTick();
            // tick is captured by value because the loop variable no longer exists when the call
            // runs.
            headless::PostCall([&, tick] {
                model.Advance();
                model.ComposeScreen(expected);
                // Only the first differing tick is kept, so the message names where the divergence
                // began.
                if (firstWrong < 0 && !SameBitmap(expected, headless::Screen())) {
                    firstWrong = tick;
                }
            });
        }
        headless::PostKey(0x20);
        // This is queued behind the key, so it runs only if the key failed to end the loop.
        headless::PostCall([&] { closedAfterTicks = true; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(headless::Recorded().errorBoxes.empty());
    EXPECT_EQ(headless::Recorded().ticksDelivered, kTicks);
    EXPECT_EQ(firstWrong, -1) << "the screen first differed from the model after tick "
                              << firstWrong;
    EXPECT_FALSE(headless::Recorded().loopRanDry) << "the key did not end the saver";
    EXPECT_FALSE(closedAfterTicks) << "the loop went on after the key";
    EXPECT_EQ(Scene.BackBuffer, nullptr) << "the scene outlived the window";
}

// Each case's name becomes its test name, for example ExtremeSettings/LowestSpeedDollar.
INSTANTIATE_TEST_SUITE_P(Hardening, ExtremeSettings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExtremeCase>& p) {
                             return std::string(p.param.name);
                         });

} // namespace
