#pragma once

#include <cstdint>

// The two settings, declared once: the saver window reads them, the options dialog reads and
// writes them and offers their ranges, and a run inside a host's window and the frame renderer
// take them from their command lines.
namespace SettingsNames {

inline constexpr char Section[] = "Glacimo";

struct Setting {
    const char* Key;    // in Section of the build's settings file
    const char* Switch; // on a command line, without its dashes
    int32_t Default;    // read when the file, section or key is missing or the value is no number
    // The options dialog's range. Max is the saver window's upper limit as well; the saver window
    // has no lower limit.
    int32_t Min;
    int32_t Max;
};

inline constexpr Setting Speed{
    .Key = "Speed",
    .Switch = "speed",
    .Default = 3,
    .Min = 1,
    .Max = 6,
};
inline constexpr Setting Penguins{
    .Key = "Penguins",
    .Switch = "penguins",
    .Default = 1,
    .Min = 1,
    .Max = 5,
};

} // namespace SettingsNames
