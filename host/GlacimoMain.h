#pragma once

#include "settings/SaverSettings.h"

// The program's entry point: takes the single-instance guard, then runs the mode that the first
// argument names. Returns 0 on every path.
int GlacimoMain();

// The same, with values that take the place of the settings file's in run mode (the frame
// renderer's, the benchmark's). A run inside a host's window takes them from its own switches.
int GlacimoMain(const SaverSettingsOverride& given);
