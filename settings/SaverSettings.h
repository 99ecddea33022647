#pragma once

#include <cstdint>
#include <optional>

// The settings as the saver window uses them: read from the build's settings file, then capped
// from above. Zero and negative values arrive unchanged.
struct SaverSettings {
    int32_t Speed;
    int32_t PenguinCount;
};

// Values that take the place of the settings file's for one run: those of a host's panel on the
// command line, the frame renderer's, the benchmark's. The saver window's limits apply to them as
// to the file's.
struct SaverSettingsOverride {
    std::optional<int32_t> Speed;
    std::optional<int32_t> PenguinCount;
};

// given's values, and the file's for those that given leaves out, capped.
SaverSettings ReadSaverSettings(const SaverSettingsOverride& given);
