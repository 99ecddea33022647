// The rules that the message loop of every backend obeys, which the application owns: no tick
// finds a paint pending; a tick that falls due while a box is open is dropped, for every timer;
// a request of the system to end the program closes the main form and every open box. The same
// source runs natively on the headless backend, under Wine on the Win32 one and on Xvfb on the
// FLTK one, each with its driver (LoopDriver.h).
#include "LoopDriver.h"

#include "platform/Backend.h"
#include "platform/Messages.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/TTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

const TComponentDescription kComponents[] = {
    {.Kind = TComponentKind::Timer,
     .Name = "Timer1",
     .Interval = LoopDriver::kInterval,
     .OnEvent = "Timer1Timer"},
    {.Kind = TComponentKind::Timer,
     .Name = "Timer2",
     .Enabled = false,
     .Interval = LoopDriver::kInterval,
     .OnEvent = "Timer2Timer"},
};

const TFormDescription kDescription{
    .ClassName = "TLoopProbe",
    .Caption = "Loop probe",
    .BorderStyle = TFormBorderStyle::bsNone,
    .Color = clGray,
    .Left = 10,
    .Top = 10,
    .ClientWidth = 64,
    .ClientHeight = 48,
    .OnPaint = "FormPaint",
    .Components = kComponents,
};

// Counts what reaches it; what its first tick does, a test sets.
class TLoopProbe : public TForm {
public:
    explicit TLoopProbe(TApplication* owner) : TForm(owner) {
        LoadDescription(kDescription);
        Timer1 = FindComponent<TTimer>("Timer1");
        Timer2 = FindComponent<TTimer>("Timer2");
    }

    void Dispatch(TMessage& m) override {
        closes += m.Msg == WM_CLOSE ? 1 : 0;
        TForm::Dispatch(m);
    }

    void FormPaint(TObject*) { ++paints; }

    void Timer1Timer(TObject*) {
        ticks1 += 1;
        reentered += inBox ? 1 : 0;
        if (OnTick1) {
            OnTick1(ticks1);
        }
    }

    void Timer2Timer(TObject*) { ticks2InBox += inBox ? 1 : 0; }

    // A box, as the program opens one: the text stands for what it says.
    void ShowBox() {
        inBox = true;
        boxOpenedAt = LoopDriver::TicksSoFar();
        Application->MessageBox("Loop probe");
        boxClosedAt = LoopDriver::TicksSoFar();
        inBox = false;
    }

    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;
    std::function<void(int tick)> OnTick1;
    int paints = 0, closes = 0, ticks1 = 0, reentered = 0, ticks2InBox = 0;
    bool inBox = false;
    int boxOpenedAt = -1, boxClosedAt = -1;

protected:
    TMethod MethodAddress(std::string_view name) override {
        return FindPublished<TLoopProbe>(this, name,
                                         {
                                             {"FormPaint", &TLoopProbe::FormPaint},
                                             {"Timer1Timer", &TLoopProbe::Timer1Timer},
                                             {"Timer2Timer", &TLoopProbe::Timer2Timer},
                                         });
    }
};

class LoopRules : public testing::Test {
protected:
    void SetUp() override {
        LoopDriver::Start();
        Application = &app;
        app.Initialize();
        app.CreateForm(form);
    }
    void TearDown() override { Application = nullptr; }

    TApplication app;
    TLoopProbe* form = nullptr;
};

// The program is busy past the first tick's time before its loop starts, and each tick asks for a
// paint: where a backend's loop would hand out a tick first, the application paints before it.
TEST_F(LoopRules, NoTickFindsAPaintPending) {
    constexpr int kTicks = 5;
    int paintsAtLastTick = 0, ticksWithoutPaint = 0, ticksWithPaintPending = 0;
    form->OnTick1 = [&](int tick) {
        ticksWithPaintPending += Backend::PaintPending(*form) ? 1 : 0;
        ticksWithoutPaint += form->paints > paintsAtLastTick ? 0 : 1;
        paintsAtLastTick = form->paints;
        if (tick == kTicks) {
            form->Close();
            return;
        }
        form->Invalidate();
    };
    LoopDriver::Ticks(kTicks);
    LoopDriver::Deadline();
    LoopDriver::Busy();
    app.Run();
    EXPECT_EQ(form->ticks1, kTicks);
    EXPECT_EQ(ticksWithPaintPending, 0);
    EXPECT_EQ(ticksWithoutPaint, 0);
}

// The first tick opens a box that stays up while ticks fall due; neither the timer whose handler
// opened it nor another one ticks meanwhile. After it, the ticks come again.
TEST_F(LoopRules, NoTimerTicksWhileABoxIsOpen) {
    constexpr int kWhileOpen = 4;
    form->OnTick1 = [&](int tick) {
        if (tick == 1) {
            form->ShowBox();
        } else {
            form->Close();
        }
    };
    form->Timer2->SetEnabled(true);
    LoopDriver::Ticks(1);
    LoopDriver::CloseNextBoxAfter(kWhileOpen);
    LoopDriver::Ticks(1);
    LoopDriver::Deadline();
    app.Run();
    EXPECT_GE(form->boxClosedAt - form->boxOpenedAt, kWhileOpen) << "the box closed early";
    EXPECT_EQ(form->reentered, 0);
    EXPECT_EQ(form->ticks2InBox, 0);
    EXPECT_EQ(form->ticks1, 2) << "no tick after the box";
}

// An end request while a box is open: the main form closes as by its close box, the box closes,
// the handler that opened it goes on to its end, and the message loop ends.
TEST_F(LoopRules, AnEndRequestClosesTheMainFormAndTheOpenBox) {
    bool handlerEnded = false;
    form->OnTick1 = [&](int) {
        form->ShowBox();
        handlerEnded = true;
    };
    LoopDriver::Ticks(1);
    LoopDriver::EndRequestInNextBoxAfter(2);
    LoopDriver::Deadline();
    app.Run();
    EXPECT_TRUE(handlerEnded);
    EXPECT_GE(form->boxClosedAt - form->boxOpenedAt, 2) << "the box closed early";
    EXPECT_EQ(form->closes, 1);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(form->ticks1, 1);
}

} // namespace
