#pragma once

#include "platform/TBitmap.h"

#include <cstdint>
#include <functional>
#include <string>

// The settings as they stand in the build's settings file, as text, so that a run can also get
// values that only a hand-edited file holds ("0x80000000", "$80000000").
struct StoredSettings {
    std::string Speed;
    std::string Penguins;
};

// Runs the saver of the build under test on a fresh headless machine of the given size, reading
// these settings from its settings file (a directory of the process's own) as the real program
// does. inside runs once, inside the message loop, right after the first paint; the program then
// ends when the queue runs dry or a queued input closes the window. Returns the exit code.
int RunSaver(int32_t width, int32_t height, const StoredSettings& stored,
             const std::function<void()>& inside);

// The back buffer with every save bitmap put back, highest index first, into erased (which the
// caller sizes once, so that no check allocates).
void EraseInto(TBitmap& erased);

bool SameBitmap(const TBitmap& a, const TBitmap& b);
