// The FLTK backend's timers: FLTK timeouts, with ticks that fall due while the program is busy
// merged into one.
#include "platform/Backend.h"
#include "platform/NativeDeleter.h"
#include "platform/TTimer.h"
#include "platform/fltk/FltkNative.h"
#include "platform/fltk/FltkTickLog.h"

#include <FL/Fl.H>

namespace {

using Clock = std::chrono::steady_clock;

void OnTimeout(void* data);

std::chrono::milliseconds IntervalOf(const TTimerNative* n) {
    return std::chrono::milliseconds(n->timer->Interval());
}

void Schedule(TTimerNative* n, Clock::duration delay) {
    n->due = Clock::now() + delay;
    Fl::add_timeout(std::chrono::duration<double>(delay).count(), OnTimeout, n);
}

void ScheduleNext(TTimerNative* n) {
    const auto interval = IntervalOf(n);
    const auto now = Clock::now();
    const auto late = now - n->due;
    if (late > interval) {
        // Late by more than a period: the missed ticks are gone, the next one is a period away.
        // Inside a timeout FLTK takes the lateness off every new timeout, add_timeout's too, so
        // it is added back.
        n->due = now + interval;
        Fl::add_timeout(std::chrono::duration<double>(interval + late).count(), OnTimeout, n);
        return;
    }
    n->due += interval;
    Fl::repeat_timeout(std::chrono::duration<double>(interval).count(), OnTimeout, n);
}

void OnTimeout(void* data) {
    auto* n = static_cast<TTimerNative*>(data);
    // Scheduled before the tick runs, so that a handler that stops the timer stops it.
    ScheduleNext(n);
    FltkLogTick();
    n->timer->Tick();
}

void Forget(TTimerNative* n) {
    Fl::remove_timeout(OnTimeout, n);
}

} // namespace

TTimerNative::~TTimerNative() {
    Forget(this);
}

template struct TNativeDeleter<TTimerNative>;

void Backend::RestartTimer(TTimer& timer, TNativePtr<TTimerNative>& native) {
    if (!native) {
        if (!timer.Enabled()) {
            return;
        }
        native.reset(new TTimerNative);
        native->timer = &timer;
    }
    Forget(native.get());
    if (timer.Enabled() && timer.Interval() > 0) {
        Schedule(native.get(), std::chrono::milliseconds(timer.Interval()));
    }
}
