#pragma once

#include "platform/RunTimeRandom.h"
#include "saver/Scene.h"

// Puts the program's process-wide state (the scene and the run time's generator) back to its
// values at program start, so that one process runs the program several times as that many
// processes would: before each run of the entry point after the first.
inline void RestoreProgramStart() {
    Scene = {};
    RunTimeRandom::State = RunTimeRandom::StartState;
}
