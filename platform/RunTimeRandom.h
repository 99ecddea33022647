#pragma once

#include <cstdint>

// The run-time library's pseudo-random generator: a 64-bit linear congruential state that starts
// where the run time's own start-up seeding leaves it. The program never seeds it, so every run
// draws the same sequence. One state per process; only the GUI thread draws.
namespace RunTimeRandom {

// The state at program start.
inline constexpr uint64_t StartState = 0x015A4E36;

// The state itself, open as the scene's is: a test that runs the program several times in one
// process puts StartState back before each run.
extern uint64_t State;

// The next value, 0 to 2147483647.
int32_t Next();

} // namespace RunTimeRandom
