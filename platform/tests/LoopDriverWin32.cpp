// The loop's rules on the Win32 backend, under Wine: the system's clock brings the ticks, and
// thread timers of the test's own act on the box. Windows sends no end request of its own kind;
// the application's entry for one is called as the Linux backends call it.
#include "LoopDriver.h"

#include "platform/TApplication.h"
#include "platform/win32/Win32Native.h"

namespace {

ULONGLONG started = 0;
UINT_PTR boxTimer = 0, deadlineTimer = 0;
bool endRequest = false; // what the box timer does: an end request, or the user's close
int boxTicks = 0;
ULONGLONG boxSeen = 0;

void Stop(UINT_PTR& timer) {
    if (timer != 0) {
        KillTimer(nullptr, timer);
        timer = 0;
    }
}

HWND OpenBox() {
    HWND box = FindWindowA("#32770", nullptr);
    return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

void CALLBACK WatchTheBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = OpenBox();
    if (box == nullptr) {
        return;
    }
    const ULONGLONG now = GetTickCount64();
    if (boxSeen == 0) {
        boxSeen = now;
    }
    if (now - boxSeen < ULONGLONG(boxTicks + 1) * LoopDriver::kInterval) {
        return;
    }
    Stop(boxTimer);
    if (endRequest) {
        Application->EndRequested();
    } else {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

void WatchNextBox(int n, bool end) {
    boxTicks = n;
    endRequest = end;
    boxSeen = 0;
    boxTimer = SetTimer(nullptr, 0, 5, WatchTheBox);
}

void CALLBACK AtTheDeadline(HWND, UINT, UINT_PTR, DWORD) {
    Stop(deadlineTimer);
    Application->EndRequested();
}

} // namespace

void LoopDriver::Start() {
    Stop(boxTimer);
    Stop(deadlineTimer);
    started = GetTickCount64();
}

void LoopDriver::Ticks(int) {}

void LoopDriver::Busy() {
    Sleep(kInterval * 3 / 2);
}

void LoopDriver::CloseNextBoxAfter(int n) {
    WatchNextBox(n, false);
}

void LoopDriver::EndRequestInNextBoxAfter(int n) {
    WatchNextBox(n, true);
}

int LoopDriver::TicksSoFar() {
    return int((GetTickCount64() - started) / kInterval);
}

void LoopDriver::Deadline() {
    deadlineTimer = SetTimer(nullptr, 0, 10000, AtTheDeadline);
}
