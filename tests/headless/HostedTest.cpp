// Whole runs inside a window that a screen-saver host lends, through the real entry point.
#include "RunFixture.h"

#include "saver/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

using headless::Recorded;

constexpr uint32_t kUntouched = 0x00FF00FF; // what Reset fills the screen with
constexpr uint64_t kHost = 0x2a00007;

// The host's window: 320x240 at (100, 50) of a 1024x768 screen.
class Hosted : public RunFixture {
protected:
    static constexpr TRect kRect{100, 50, 420, 290};
    void SetUp() override {
        RunFixture::SetUp();
        headless::AddHostWindow(kHost, kRect);
    }
    static bool UntouchedOutside(const TRect& rect) {
        const TBitmap& s = headless::Screen();
        for (int32_t y = 0; y < s.Height(); ++y) {
            for (int32_t x = 0; x < s.Width(); ++x) {
                const bool inside =
                    x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
                if (!inside && s.ScanLine(y)[x] != kUntouched) {
                    return false;
                }
            }
        }
        return true;
    }
    // A host that resizes its window count times in a row, the last time to width x height.
    static void PostResizes(int count, int32_t width, int32_t height) {
        for (int k = 1; k < count; ++k) {
            headless::PostHostResize(kHost, 300 + k % 211, 200 + k % 97);
        }
        headless::PostHostResize(kHost, width, height);
    }
};

// The same frames as the saver window on a screen of the host window's size, drawn only inside
// that window; input in it is the host's, and the run ends when the window goes.
TEST_F(Hosted, DrawsTheSaverWindowsFramesInsideTheWindowAndIgnoresInput) {
    WriteSettings("[Glacimo]\nSpeed=2\nPenguins=5\n");
    const std::vector<uint32_t> expected = SaverWindowAfter(320, 240, 30);

    StartAfresh();
    headless::AddHostWindow(kHost, kRect);
    PostTicks(10);
    headless::PostKey(' ');
    headless::PostKey(VK_ESCAPE);
    headless::PostMouseDown(TMouseButton::mbLeft, 200, 100);
    headless::PostMouseDown(TMouseButton::mbExtra1, 200, 100);
    headless::PostMouseDown(TMouseButton::mbWheel, 200, 100);
    headless::PostMouseMove(900, 700);
    headless::PostActivate(WA_INACTIVE);
    PostTicks(20);
    std::vector<uint32_t> shown;
    headless::PostCall([&] { shown = Pixels(kRect); });
    headless::PostHostDestroy(kHost);
    headless::PostTick();
    EXPECT_EQ(Run({"--root", "--window-id", "0x2a00007"}), 0);

    const auto& r = Recorded();
    EXPECT_TRUE(shown == expected) << "the window does not show the saver window's frame";
    EXPECT_TRUE(UntouchedOutside(kRect));
    EXPECT_EQ(r.ticksDelivered, 30);
    EXPECT_TRUE(r.guardsCreated.empty());
    ASSERT_EQ(r.windows.size(), 1u);
    EXPECT_TRUE(r.windows[0].parented);
    EXPECT_EQ(r.windows[0].parent, kHost);
    EXPECT_EQ(r.windows[0].cursor, crDefault);
    EXPECT_TRUE(r.errorBoxes.empty());
    EXPECT_FALSE(r.loopRanDry) << "the run went on after its window went";
}

TEST_F(Hosted, ARootRunCoversTheScreenAndNeverEndsByItself) {
    PostTicks(5);
    headless::PostKey(' ');
    TPoint scene;
    headless::PostCall([&] {
        scene = TPoint{Scene.BackBuffer->Width(), Scene.BackBuffer->Height()};
    });
    EXPECT_EQ(Run({"-root"}), 0);
    const auto& r = Recorded();
    ASSERT_EQ(r.windows.size(), 1u);
    EXPECT_TRUE(r.windows[0].parented);
    EXPECT_EQ(r.windows[0].parent, 0u);
    EXPECT_EQ(scene.x, 1024);
    EXPECT_EQ(scene.y, 768);
    EXPECT_TRUE(r.loopRanDry) << "the run ended by itself";
    EXPECT_TRUE(UntouchedOutside(TRect{0, 0, 1024, 768}));
    EXPECT_NE(headless::Screen().ScanLine(767)[1023], kUntouched);
}

// The host resizes its window: the scene is built for the new size, and the frames start again
// as the saver window of that size shows them.
TEST_F(Hosted, AResizeBuildsTheSceneForTheNewSize) {
    const std::vector<uint32_t> expected = SaverWindowAfter(200, 150, 12);

    StartAfresh();
    headless::AddHostWindow(kHost, kRect);
    PostTicks(7);
    headless::PostHostResize(kHost, 200, 150);
    PostTicks(12);
    std::vector<uint32_t> shown;
    int32_t width = 0, height = 0;
    headless::PostCall([&] {
        shown = Pixels(TRect{100, 50, 300, 200});
        width = Scene.BackBuffer->Width();
        height = Scene.BackBuffer->Height();
    });
    Run({"--window-id", "0x2a00007", "--root"});
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 150);
    EXPECT_TRUE(shown == expected) << "after the resize the frames are not the new size's";
}

// A thousand resizes in a row: the form hears of the last size only, and shows its frames.
TEST_F(Hosted, ABurstOfResizesReachesTheFormOnceAtTheLastSize) {
    const std::vector<uint32_t> expected = SaverWindowAfter(200, 150, 12);

    StartAfresh();
    headless::AddHostWindow(kHost, kRect);
    PostTicks(7);
    PostResizes(1000, 200, 150);
    PostTicks(12);
    std::vector<uint32_t> shown;
    headless::PostCall([&] { shown = Pixels(TRect{100, 50, 300, 200}); });
    headless::PostHostDestroy(kHost);
    EXPECT_EQ(Run({"--root", "--window-id", "0x2a00007"}), 0);
    EXPECT_EQ(Recorded().hostSizes, (std::vector<TPoint>{{200, 150}}));
    EXPECT_TRUE(shown == expected) << "after the resizes the frames are not the last size's";
}

struct BurstEnd {
    const char* name;
    void (*post)();
    size_t sizesHeard; // 0, or the burst's last size once
};

// What ends a run right after a burst of resizes ends it without a rebuild for each: the window's
// loss at once, an end request (SIGTERM) after the one for the last size.
const BurstEnd kBurstEnds[] = {
    {"WindowDestroyed", [] { headless::PostHostDestroy(kHost); }, 0},
    {"EndRequested", [] { headless::PostEndRequest(); }, 1},
};

class HostedBurstEnd : public Hosted, public testing::WithParamInterface<BurstEnd> {};

TEST_P(HostedBurstEnd, EndsTheRunWithoutARebuildForEachSize) {
    const BurstEnd& c = GetParam();
    PostTicks(3);
    PostResizes(1000, 1024, 768);
    c.post();
    PostTicks(3);
    EXPECT_EQ(Run({"--root", "--window-id", "0x2a00007"}), 0);
    const auto& r = Recorded();
    EXPECT_EQ(r.hostSizes.size(), c.sizesHeard);
    if (!r.hostSizes.empty()) {
        EXPECT_EQ(r.hostSizes.back(), (TPoint{1024, 768}));
    }
    EXPECT_EQ(r.ticksDelivered, 3);
    EXPECT_FALSE(r.loopRanDry) << "the run went on";
    EXPECT_TRUE(r.errorBoxes.empty());
    EXPECT_EQ(Scene.BackBuffer, nullptr) << "the scene outlived the window";
}

INSTANTIATE_TEST_SUITE_P(Hosted, HostedBurstEnd, testing::ValuesIn(kBurstEnds),
                         [](const auto& p) { return std::string(p.param.name); });

// On a display of 192 pixels per inch the scene is built for half the window's size and shown in
// blocks of 2 x 2 screen pixels, as the saver window shows it; a resize keeps that rule.
TEST_F(Hosted, OnADenseDisplayDrawsTheSaverWindowsScaledFrames) {
    const std::vector<uint32_t> expected = SaverWindowAfter(320, 240, 9, 192);

    StartAfresh();
    headless::SetPixelsPerInch(192);
    headless::AddHostWindow(kHost, kRect);
    PostTicks(9);
    std::vector<uint32_t> shown;
    TPoint scene, resized;
    headless::PostCall([&] {
        shown = Pixels(kRect);
        scene = TPoint{Scene.BackBuffer->Width(), Scene.BackBuffer->Height()};
    });
    headless::PostHostResize(kHost, 250, 151);
    headless::PostCall([&] {
        resized = TPoint{Scene.BackBuffer->Width(), Scene.BackBuffer->Height()};
    });
    Run({"--root", "--window-id", "0x2a00007"});
    EXPECT_EQ(scene, (TPoint{160, 120}));
    EXPECT_EQ(resized, (TPoint{125, 75}));
    EXPECT_TRUE(shown == expected) << "the window does not show the saver window's frame";
}

struct SettingsCase {
    const char* file;
    std::vector<std::string> args;
    int32_t speed, penguins;
};

class HostedSettings : public Hosted, public testing::WithParamInterface<SettingsCase> {};

// The command line's values take the file's place under the same limits; the file is read as
// the saver window reads it, absurd values and all, and nothing is written.
TEST_P(HostedSettings, TakeTheFileOrTheCommandLineUnderTheLimits) {
    const SettingsCase& c = GetParam();
    WriteSettings(c.file);
    const auto before = std::filesystem::last_write_time(settingsDir / "glacimo");
    PostTicks(40);
    int32_t speed = -1, penguins = -1;
    headless::PostCall([&] {
        speed = Scene.Speed;
        penguins = Scene.PenguinCount;
    });
    headless::PostHostDestroy(kHost);
    std::vector<std::string> args{"--root", "--window-id", "0x2a00007"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(speed, c.speed);
    EXPECT_EQ(penguins, c.penguins);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsDir / "glacimo"),
                            std::filesystem::directory_iterator{}),
              1);
    EXPECT_EQ(std::filesystem::last_write_time(settingsDir / "glacimo"), before);
    EXPECT_TRUE(UntouchedOutside(kRect));
}

INSTANTIATE_TEST_SUITE_P(
    Hosted, HostedSettings,
    testing::Values(
        SettingsCase{"[Glacimo]\nSpeed=2\nPenguins=4\n", {}, 2, 4},
        SettingsCase{"[Glacimo]\nSpeed=2\nPenguins=4\n", {"--speed", "5", "-penguins", "1"}, 5, 1},
        SettingsCase{
            "[Glacimo]\nSpeed=2\nPenguins=4\n", {"--speed", "60", "--penguins", "9"}, 6, 5},
        SettingsCase{
            "[Glacimo]\nSpeed=2\nPenguins=4\n", {"--speed", "fast", "--penguins", "x"}, 2, 4},
        SettingsCase{"[Glacimo]\nSpeed=2\nPenguins=4\n",
                     {"--speed", "-2147483648", "--penguins", "-7"},
                     INT32_MIN,
                     -7},
        SettingsCase{"[Glacimo]\nSpeed=2147483647\nPenguins=2147483647\n", {}, 6, 5},
        SettingsCase{
            "[Glacimo]\nSpeed=-2147483648\nPenguins=-2147483648\n", {}, INT32_MIN, INT32_MIN},
        SettingsCase{"[Glacimo]\nSpeed=99999999999999\nPenguins=banana\n", {}, 3, 1}));

// A window that is not there: one line on standard error, no box, no loop, exit 0.
TEST_F(Hosted, AWindowThatIsNotThereEndsTheRunAtOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--root", "--window-id", "0x1234"}), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("There is no window 0x1234 on the display."), std::string::npos) << err;
    EXPECT_FALSE(Recorded().loopRan);
    EXPECT_TRUE(Recorded().errorBoxes.empty());
    EXPECT_TRUE(UntouchedOutside(TRect{}));
}

class HostedBadWindow : public Hosted,
                        public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(HostedBadWindow, IsOneLineOnStandardErrorAndNoRun) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(GetParam()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("wants a window id"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(Recorded().loopRan);
    EXPECT_TRUE(Recorded().windows.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosted, HostedBadWindow,
                         testing::Values(std::vector<std::string>{"--root", "--window-id"},
                                         std::vector<std::string>{"-window-id", "window"},
                                         std::vector<std::string>{"--window-id", "0x2a00007x"}));

} // namespace
