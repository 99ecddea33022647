// The saver window's own rules: where it lies, what closes it, and how it answers the three
// window messages it handles itself.
#include "RunFixture.h"

#include "platform/TApplication.h"
#include "saver/Scene.h"
#include "saver/TForm1.h"

#include <gtest/gtest.h>

namespace {

using headless::Recorded;

class SaverWindow : public RunFixture {
protected:
    // Runs the saver; the window is still open at the end when nothing closed it.
    bool StaysOpen() {
        // "/s" runs the saver window rather than the configure dialog.
        Run({"/s"});
        // True means the queue emptied with the window still open, so none of the posted input
        // closed it.
        return Recorded().loopRanDry;
    }
    bool DefaultHandled(uint32_t msg) const {
        // Lists the messages the window passed on to default handling instead of answering them
        // itself.
        for (const auto& m : Recorded().defaultHandled) {
            if (m.Msg == msg) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SaverWindow, CoversThePrimaryDisplayBorderlessOnTopWithoutCursor) {
    headless::Reset(1024, 768);
    // Nothing is posted, so the window must still be open when the queue runs dry.
    EXPECT_TRUE(StaysOpen());
    const auto& w = Recorded().windows.at(0);
    EXPECT_EQ(w.className, "TForm1");
    EXPECT_EQ(w.left, 0);
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.width, 1024);
    EXPECT_EQ(w.height, 768);
    EXPECT_TRUE(w.borderless);
    EXPECT_TRUE(w.stayOnTop);
    EXPECT_EQ(w.cursor, crNone);
    EXPECT_TRUE(w.imeDisabled);
    EXPECT_TRUE(Recorded().errorBoxes.empty());
}

struct MoveCase {
    int32_t x, y;
    bool open;
};

class Moves : public SaverWindow, public testing::WithParamInterface<MoveCase> {};

// The cursor starts at 500,400. Moves of up to 10 pixels on each axis, inclusive, keep the window
// open. For example, 510,410 is 10 away and stays open, while 511,400 is 11 away and closes it.
TEST_P(Moves, WithinTenPixelsOfTheStartKeepItOpen) {
    const MoveCase& c = GetParam();
    headless::SetCursorPos(500, 400);
    headless::PostMouseMove(c.x, c.y);
    EXPECT_EQ(StaysOpen(), c.open) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(SaverWindow, Moves,
                         testing::Values(MoveCase{510, 410, true}, MoveCase{490, 390, true},
                                         MoveCase{500, 400, true}, MoveCase{510, 390, true},
                                         MoveCase{511, 400, false}, MoveCase{500, 389, false},
                                         MoveCase{489, 400, false}, MoveCase{500, 411, false},
                                         MoveCase{-32768, 400, false}));

TEST_F(SaverWindow, TheMoveReportOnShowingDoesNotCloseIt) {
    // No move is posted here. Only the report the window gets when it is shown arrives, and that
    // report must not count as a move.
    headless::SetCursorPos(700, 20);
    EXPECT_TRUE(StaysOpen());
}

class AnyKey : public SaverWindow, public testing::WithParamInterface<uint16_t> {};

TEST_P(AnyKey, ClosesIt) {
    headless::PostKey(GetParam());
    EXPECT_FALSE(StaysOpen()) << GetParam();
}

// Four key codes, up to the largest 16-bit value, must each close the window.
INSTANTIATE_TEST_SUITE_P(SaverWindow, AnyKey,
                         testing::Values(uint16_t(0x41), uint16_t(0x1B), uint16_t(0x10),
                                         uint16_t(0xFFFF)));

class AnyButton : public SaverWindow, public testing::WithParamInterface<TMouseButton> {};

TEST_P(AnyButton, ClosesIt) {
    headless::PostMouseDown(GetParam(), 0, 0);
    EXPECT_FALSE(StaysOpen());
}

INSTANTIATE_TEST_SUITE_P(SaverWindow, AnyButton,
                         testing::Values(TMouseButton::mbLeft, TMouseButton::mbRight,
                                         TMouseButton::mbMiddle));

// The system asks the program to end (SIGTERM): the window closes as at a key, and the scene goes.
TEST_F(SaverWindow, AnEndRequestClosesIt) {
    // Three ticks are delivered, then the end request closes the window. The fourth tick stays
    // undelivered, so ticksDelivered is 3.
    for (int k = 0; k < 3; ++k) {
        headless::PostTick();
    }
    headless::PostEndRequest();
    headless::PostTick();
    EXPECT_EQ(Run({"/s"}), 0);
    const auto& r = Recorded();
    EXPECT_FALSE(r.loopRanDry);
    EXPECT_EQ(r.ticksDelivered, 3);
    EXPECT_TRUE(r.windows.at(0).destroyed);
    EXPECT_TRUE(r.errorBoxes.empty());
    // A null back buffer shows the scene's drawing state was released when the window closed.
    EXPECT_EQ(Scene.BackBuffer, nullptr);
}

// The side buttons and each way of the wheel, as the messages Windows sends for them.
struct ButtonMessageCase {
    uint32_t msg;
    TWParam wParam;
};

class SideButtonOrWheel : public SaverWindow,
                          public testing::WithParamInterface<ButtonMessageCase> {};

TEST_P(SideButtonOrWheel, ClosesIt) {
    // The cursor position in lParam is the same as in the move tests. Only the message and its
    // wParam vary.
    headless::PostMessage(GetParam().msg, GetParam().wParam, PointParam(500, 400));
    EXPECT_FALSE(StaysOpen()) << std::hex << GetParam().msg << " " << GetParam().wParam;
}

INSTANTIATE_TEST_SUITE_P(
    SaverWindow, SideButtonOrWheel,
    testing::Values(ButtonMessageCase{WM_XBUTTONDOWN, XButtonParam(XBUTTON1, 0)},
                    ButtonMessageCase{WM_XBUTTONDOWN, XButtonParam(XBUTTON2, 0)},
                    ButtonMessageCase{WM_MOUSEWHEEL, WheelParam(WHEEL_DELTA, 0)},
                    ButtonMessageCase{WM_MOUSEWHEEL, WheelParam(-WHEEL_DELTA, 0)},
                    ButtonMessageCase{WM_MOUSEHWHEEL, WheelParam(WHEEL_DELTA, 0)},
                    ButtonMessageCase{WM_MOUSEHWHEEL, WheelParam(-1, MK_SHIFT)}));

struct ActivateCase {
    TWParam wParam;
    bool open;
};

class Activation : public SaverWindow, public testing::WithParamInterface<ActivateCase> {};

// Only the low word of wParam counts here. Zero closes the window, as do 0 and 0x00010000. Nonzero
// keeps it open, as do 1, 2 and 0x00010001. The window answers 0 itself in each case.
TEST_P(Activation, DeactivationClosesItAndActivationDoesNot) {
    const ActivateCase& c = GetParam();
    TLResult result = -1;
    headless::PostMessage(WM_ACTIVATE, c.wParam, 0, &result);
    EXPECT_EQ(StaysOpen(), c.open) << std::hex << c.wParam;
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(DefaultHandled(WM_ACTIVATE));
}

INSTANTIATE_TEST_SUITE_P(SaverWindow, Activation,
                         testing::Values(ActivateCase{0, false}, ActivateCase{0x00010000, false},
                                         ActivateCase{1, true}, ActivateCase{2, true},
                                         ActivateCase{0x00010001, true}));

TEST_F(SaverWindow, ScreenSaveCommandIsAnswered) {
    TLResult screensave = -1;
    // The window answers this command with 1 and does not pass it on.
    headless::PostMessage(WM_SYSCOMMAND, 0xF140, 0, &screensave);
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(screensave, 1);
    EXPECT_FALSE(DefaultHandled(WM_SYSCOMMAND));
}

TEST_F(SaverWindow, OtherSystemCommandsGoOn) {
    TLResult other = -1;
    // This value differs from the answered command in the lowest bit only, yet it is passed on
    // with its wParam unchanged.
    headless::PostMessage(WM_SYSCOMMAND, 0xF141, 0, &other);
    EXPECT_TRUE(StaysOpen());
    ASSERT_TRUE(DefaultHandled(WM_SYSCOMMAND));
    for (const auto& m : Recorded().defaultHandled) {
        if (m.Msg == WM_SYSCOMMAND) {
            EXPECT_EQ(m.WParam, 0xF141u);
        }
    }
}

TEST_F(SaverWindow, EraseBackgroundAnswersZeroAndPaintsNothing) {
    TLResult result = -1;
    // The window answers with 0 and does not erase. The full-screen paint that follows must not
    // erase either.
    headless::PostMessage(WM_ERASEBKGND, 0, 0, &result);
    headless::PostPaint(Rect(0, 0, 1024, 768));
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Recorded().backgroundErases, 0);
    EXPECT_FALSE(DefaultHandled(WM_ERASEBKGND));
}

TEST_F(SaverWindow, TimerRunsEveryFortyMillisecondsFromCreationOn) {
    bool enabled = false;
    uint32_t interval = 0;
    // Timer1 is read inside the loop, after the window was created and before the queue ends.
    headless::PostCall([&] {
        enabled = Form1->Timer1->Enabled();
        interval = Form1->Timer1->Interval();
    });
    EXPECT_TRUE(StaysOpen());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(interval, 40u);
}

TEST_F(SaverWindow, ThePaintComesBeforeTheFirstTick) {
    int paintsAtFirstTick = -1;
    headless::PostTick();
    // By the first tick, exactly one paint has happened. The paint is not skipped or put off until
    // after a tick.
    headless::PostCall([&] { paintsAtFirstTick = Recorded().paints; });
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(paintsAtFirstTick, 1);
    EXPECT_EQ(Recorded().ticksDelivered, 1);
}

} // namespace
