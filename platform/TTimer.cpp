/*
 * Mirrors Enabled and Interval into the backend's native timer, restarting it only when a value
 * actually changes; Tick runs OnTimer through the event report's guard.
 */
#include "platform/TTimer.h"

#include "platform/TEventReport.h"

TTimer::TTimer(TEventReport& report) : report_(report) {}

TTimer::~TTimer() {
    // Cleared first, so the final restart sees a disabled timer.
    enabled_ = false;
    Backend::RestartTimer(*this, native_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Backend::RestartTimer(*this, native_);
    }
}

void TTimer::SetInterval(uint32_t ms) {
    if (ms != interval_) {
        interval_ = ms;
        Backend::RestartTimer(*this, native_);
    }
}

void TTimer::Tick() {
    if (!enabled_ || !report_.PrepareTick()) {
        return;
    }
    // What ran first (a paint, a new size) may have stopped the timer.
    if (enabled_ && OnTimer) {
        Guarded(report_, [this] { OnTimer(this); });
    }
}
