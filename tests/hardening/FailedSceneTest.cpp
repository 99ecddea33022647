// A scene that cannot be built because the memory for it runs out. The error is reported, what was
// made of the scene is freed, nothing is drawn or ticked, and the run goes on to its usual end with
// exit code 0: in the saver window at the first key, in a host's window when the host ends it,
// and there a later size that fits brings the scene back.
#include "../headless/RunFixture.h"
#include "AllocationCounter.h"

#include "platform/headless/Headless.h"
#include "saver/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using headless::Recorded;

constexpr uint32_t kUntouched = 0x00FF00FF; // what Reset fills the screen with
constexpr uint64_t kHost = 0x2a00007;
// Allocations of this size fail: more than any picture of the program needs (the background,
// 1280 x 960, takes 4.7 MiB), less than a back buffer of kTooLarge.
constexpr size_t kLimit = size_t(8) << 20;
constexpr TPoint kTooLarge{1600, 1400};

class FailedScene : public RunFixture {
protected:
    static bool SceneGone() {
        const auto none = [](const auto& bitmaps) {
            return std::all_of(bitmaps.begin(), bitmaps.end(),
                               [](const auto& b) { return b == nullptr; });
        };
        return Scene.BackBuffer == nullptr && none(Scene.Sprites) && none(Scene.Masks) &&
               none(Scene.SaveBitmaps);
    }
    static bool ScreenUntouched() {
        const TBitmap& s = headless::Screen();
        for (int32_t y = 0; y < s.Height(); ++y) {
            for (int32_t x = 0; x < s.Width(); ++x) {
                if (s.Pixel(x, y) != kUntouched) {
                    return false;
                }
            }
        }
        return true;
    }
    // Runs the program with allocations of limit bytes or more failing.
    int RunWithout(size_t limit, std::vector<std::string> args) {
        const AllocationLimit scarce(limit);
        return Run(std::move(args));
    }
};

struct ScreenCase {
    const char* name;
    int32_t width, height;
    size_t limit;
};

// Where the memory runs out: at the back buffer, or after it and the save bitmaps, at the first
// frame (56000 or 48000 bytes).
const ScreenCase kScreens[] = {
    {"BackBuffer", kTooLarge.x, kTooLarge.y, kLimit},
    {"FirstFrame", 100, 60, 40000},
};

class SaverWindowWithoutMemory : public FailedScene,
                                 public testing::WithParamInterface<ScreenCase> {};

TEST_P(SaverWindowWithoutMemory, ShowsTheErrorDrawsNothingAndEndsAtAKey) {
    const ScreenCase& c = GetParam();
    WriteSettings("[Glacimo]\nSpeed=6\nPenguins=5\n");
    headless::Reset(c.width, c.height);
    headless::PostPaint(TRect{0, 0, c.width, c.height});
    PostTicks(5);
    bool gone = false;
    headless::PostCall([&] { gone = SceneGone(); });
    headless::PostKey(' ');
    EXPECT_EQ(RunWithout(c.limit, {"/s"}), 0);
    const auto& r = Recorded();
    ASSERT_EQ(r.errorBoxes.size(), 1u);
    EXPECT_EQ(r.errorBoxes[0].text, "std::bad_alloc");
    EXPECT_EQ(r.errorBoxes[0].caption, BuildTitle());
    EXPECT_TRUE(gone) << "what was built of the scene was kept";
    EXPECT_EQ(r.ticksDelivered, 0);
    EXPECT_GE(r.paints, 1);
    EXPECT_TRUE(ScreenUntouched()) << "something was drawn";
    EXPECT_FALSE(r.loopRanDry) << "the key did not close the window";
    ASSERT_EQ(r.windows.size(), 1u);
    EXPECT_TRUE(r.windows[0].destroyed);
}

INSTANTIATE_TEST_SUITE_P(FailedScene, SaverWindowWithoutMemory, testing::ValuesIn(kScreens),
                         [](const auto& p) { return std::string(p.param.name); });

struct HostedCase {
    const char* name;
    int32_t width, height; // the host's window at the start
    int ticksBefore;       // delivered before the window grows too large
};

// The window too large from the start, or grown too large while the scene runs.
const HostedCase kHosted[] = {
    {"TooLargeFromTheStart", kTooLarge.x, kTooLarge.y, 0},
    {"GrownTooLarge", 320, 240, 7},
};

class HostedWithoutMemory : public FailedScene, public testing::WithParamInterface<HostedCase> {};

TEST_P(HostedWithoutMemory, SaysSoDrawsNothingAndASizeThatFitsBringsTheSceneBack) {
    const HostedCase& c = GetParam();
    // What the saver window shows on a screen of 200 x 150 after 12 ticks.
    const std::vector<uint32_t> expected = SaverWindowAfter(200, 150, 12);

    StartAfresh();
    headless::AddHostWindow(kHost, TRect{0, 0, c.width, c.height});
    PostTicks(7);
    std::vector<uint32_t> before, during;
    bool untouched = false, gone = false;
    headless::PostCall([&] {
        before = Pixels(TRect{0, 0, 1024, 768});
        untouched = ScreenUntouched();
    });
    headless::PostHostResize(kHost, kTooLarge.x, kTooLarge.y);
    PostTicks(5);
    headless::PostCall([&] {
        during = Pixels(TRect{0, 0, 1024, 768});
        gone = SceneGone();
    });
    headless::PostHostResize(kHost, 200, 150);
    PostTicks(12);
    std::vector<uint32_t> shown;
    headless::PostCall([&] { shown = Pixels(TRect{0, 0, 200, 150}); });
    headless::PostHostDestroy(kHost);
    testing::internal::CaptureStderr();
    const int code = RunWithout(kLimit, {"--root", "--window-id", "0x2a00007"});
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, 0);
    EXPECT_NE(err.find(": std::bad_alloc\n"), std::string::npos) << err;
    EXPECT_TRUE(Recorded().errorBoxes.empty());
    EXPECT_TRUE(gone) << "what was built of the scene was kept";
    EXPECT_TRUE(during == before) << "something was drawn without a scene";
    EXPECT_EQ(untouched, c.ticksBefore == 0) << "something was drawn without a scene";
    EXPECT_EQ(Recorded().ticksDelivered, c.ticksBefore + 12);
    EXPECT_TRUE(shown == expected) << "the scene at the size that fits differs";
    EXPECT_FALSE(Recorded().loopRanDry);
}

INSTANTIATE_TEST_SUITE_P(FailedScene, HostedWithoutMemory, testing::ValuesIn(kHosted),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
