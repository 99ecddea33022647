#pragma once

#include <cstdint>
#include <optional>

// Values that take the place of the settings file's for the rest of the run (the command line's,
// in a run inside a host's window). The saver window's limits apply to them as to the file's.
struct SaverSettingsOverride {
    std::optional<int32_t> Speed;
    std::optional<int32_t> PenguinCount;
};

void OverrideSaverSettings(const SaverSettingsOverride& values);
const SaverSettingsOverride& SaverSettingsOverrides();
