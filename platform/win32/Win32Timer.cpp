// Timers as SetTimer timers of one hidden message-only window. WM_TIMER is generated only when the
// queue holds nothing else and never piles up, so ticks that fall due while the program is busy
// merge into one.
#include "platform/win32/Win32Native.h"

#include "platform/Backend.h"
#include "platform/Exception.h"
#include "platform/NativeDeleter.h"
#include "platform/TTimer.h"

namespace {

constexpr char kTimerWindowClass[] = "TGlacimoTimerWindow";

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    const auto& timers = win32::Data().timers;
    if (const auto it = timers.find(wParam); it != timers.end()) {
        it->second->Tick();
    }
    return 0;
}

// Made on first use; it lives as long as the process.
HWND TimerWindow() {
    HWND& window = win32::Data().timerWindow;
    if (window == nullptr) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = TimerWindowProc;
        wc.hInstance = win32::Instance();
        wc.lpszClassName = kTimerWindowClass;
        RegisterClassExA(&wc);
        window = CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 win32::Instance(), nullptr);
    }
    return window;
}

} // namespace

template struct TNativeDeleter<TTimerNative>;

void Backend::RestartTimer(TTimer& timer, TNativePtr<TTimerNative>& native) {
    win32::State& state = win32::Data();
    const bool run = timer.Enabled() && timer.Interval() > 0;
    if (!native) {
        if (!run) {
            return;
        }
        native.reset(new TTimerNative);
        native->id = ++state.lastTimerId;
    }
    const UINT_PTR id = native->id;
    if (!run) {
        state.timers.erase(id);
        KillTimer(TimerWindow(), id);
        return;
    }
    const uint32_t interval = timer.Interval();
    const UINT ms = interval < USER_TIMER_MAXIMUM ? UINT(interval) : UINT(USER_TIMER_MAXIMUM);
    if (TimerWindow() == nullptr || SetTimer(TimerWindow(), id, ms, nullptr) == 0) {
        throw Exception("The timer cannot be started.");
    }
    state.timers[id] = &timer;
}
