#pragma once

// What a test of the rules of the message loop needs from the backend that it runs on, beyond the
// platform's own classes: the same test source runs on every backend, each with a driver of its
// own (LoopDriverHeadless.cpp, LoopDriverWin32.cpp, LoopDriverFltk.cpp).
namespace LoopDriver {

// The timers' interval in the tests, in milliseconds.
inline constexpr unsigned kInterval = 20;

// Makes the backend ready for a test; before the application is made.
void Start();
// The timers' next n ticks: queued where the test makes the events, brought by the clock where
// real time passes.
void Ticks(int n);
// Busies the program for longer than an interval, so that a tick falls due meanwhile: where real
// time passes, that tick is then due before the loop has handed out anything else.
void Busy();
// The next box that opens stays open until n ticks have fallen due, and then the user closes it.
void CloseNextBoxAfter(int n);
// The next box that opens stays open until n ticks have fallen due, and then the system asks the
// program to end (as SIGTERM does on Linux).
void EndRequestInNextBoxAfter(int n);
// How many ticks have fallen due since Start.
int TicksSoFar();
// Ends the message loop after a few seconds, should the test's own end not come: where real time
// passes, a broken rule would otherwise keep the loop running for ever.
void Deadline();

} // namespace LoopDriver
