// The loop's rules on the headless backend: the test queues every tick and the box's end.
#include "LoopDriver.h"

#include "platform/headless/Headless.h"

void LoopDriver::Start() {
    headless::Reset(320, 240);
}

void LoopDriver::Ticks(int n) {
    for (int i = 0; i < n; ++i) {
        headless::PostTick();
    }
}

// No time passes here: the ticks come as queued.
void LoopDriver::Busy() {}

void LoopDriver::CloseNextBoxAfter(int n) {
    Ticks(n);
    headless::PostCloseBox();
}

// The box stays open for the request: one that the user closes is queued after it.
void LoopDriver::EndRequestInNextBoxAfter(int n) {
    Ticks(n);
    headless::PostEndRequest();
    headless::PostCloseBox();
}

int LoopDriver::TicksSoFar() {
    return headless::Recorded().ticksDelivered;
}

// The loop ends when the queue runs dry.
void LoopDriver::Deadline() {}
