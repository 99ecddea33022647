#pragma once

#include <functional>
#include <string>
#include <vector>

// The calls into libc by which a program reaches files by name or changes them (open, mkdir,
// rename, stat, realpath and the like), counted while armed, with a hook that runs just before
// the call of a chosen number: a test makes the window between two steps of the code it runs as
// wide as it likes, at every step in turn. Linked into a test executable of its own, whose calls
// of these functions it takes; calls that the hook makes pass straight through.
namespace LibcSteps {

// Counts from now on, and runs hook just before call number step (1 for the first); with step 0
// it only counts.
void Arm(int step, std::function<void()> hook);

// Stops counting; the names of the functions called since Arm, in order.
std::vector<std::string> Disarm();

} // namespace LibcSteps
