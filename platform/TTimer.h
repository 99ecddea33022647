#pragma once

#include "platform/Backend.h"
#include "platform/TComponent.h"

#include <cstdint>

class TEventReport;

// Fires OnTimer every Interval milliseconds while Enabled, from the message loop only. Ticks that
// fall due while the program is busy merge into one; a tick never interrupts another event.
class TTimer : public TComponent {
public:
    // What escapes OnTimer goes to report.
    explicit TTimer(TEventReport& report);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t ms);

    // The backend's call when the timer falls due: runs OnTimer, with what escapes it shown in the
    // error box, unless the application drops the tick (TEventReport::PrepareTick).
    void Tick();

    TNotifyEvent OnTimer;

private:
    TEventReport& report_;
    bool enabled_ = false;
    uint32_t interval_ = 1000;
    TNativePtr<TTimerNative> native_;
};
