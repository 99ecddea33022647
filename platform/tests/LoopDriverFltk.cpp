// The loop's rules on the FLTK backend, on an X server: the clock brings the ticks, timeouts of
// the test's own act on the box, and an end request is a real SIGTERM.
#include "LoopDriver.h"

#include "platform/Backend.h"
#include "platform/TApplication.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point started;
bool endRequest = false; // what happens to the box: an end request, or the user's close
int boxTicks = 0;
Clock::time_point boxSeen;
bool boxWasSeen = false;

bool BoxOpen() {
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
        if (w->modal() && w->shown()) {
            return true;
        }
    }
    return false;
}

void WatchTheBox(void*) {
    if (!BoxOpen()) {
        Fl::repeat_timeout(0.005, WatchTheBox);
        return;
    }
    const Clock::time_point now = Clock::now();
    if (!boxWasSeen) {
        boxWasSeen = true;
        boxSeen = now;
    }
    if (now - boxSeen < (boxTicks + 1) * std::chrono::milliseconds(LoopDriver::kInterval)) {
        Fl::repeat_timeout(0.005, WatchTheBox);
        return;
    }
    if (endRequest) {
        std::raise(SIGTERM);
    } else {
        Backend::CloseBoxes(*Application);
    }
}

void WatchNextBox(int n, bool end) {
    boxTicks = n;
    endRequest = end;
    boxWasSeen = false;
    Fl::add_timeout(0.005, WatchTheBox);
}

void AtTheDeadline(void*) {
    Application->EndRequested();
}

} // namespace

void LoopDriver::Start() {
    Fl::remove_timeout(WatchTheBox);
    Fl::remove_timeout(AtTheDeadline);
    Backend::CatchEndRequests();
    started = Clock::now();
}

void LoopDriver::Ticks(int) {}

void LoopDriver::Busy() {
    std::this_thread::sleep_for(std::chrono::milliseconds(kInterval * 3 / 2));
}

void LoopDriver::CloseNextBoxAfter(int n) {
    WatchNextBox(n, false);
}

void LoopDriver::EndRequestInNextBoxAfter(int n) {
    WatchNextBox(n, true);
}

int LoopDriver::TicksSoFar() {
    return int((Clock::now() - started) / std::chrono::milliseconds(kInterval));
}

void LoopDriver::Deadline() {
    Fl::add_timeout(10.0, AtTheDeadline);
}
