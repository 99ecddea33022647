/*
 * Each setting is read from the build's settings file, unless the given override holds it, in
 * which case the key is never read. Both values are then capped at their Max, with no lower bound.
 */
#include "settings/SaverSettings.h"

#include "builds/Build.h"
#include "platform/TIniFile.h"
#include "settings/SettingsNames.h"

#include <algorithm>

namespace {

// A value that given holds is not read at all.
int32_t Read(const TIniFile& ini, const SettingsNames::Setting& setting,
             const std::optional<int32_t>& given) {
    return given ? *given : ini.ReadInteger(SettingsNames::Section, setting.Key, setting.Default);
}

SaverSettings ReadStored(const SaverSettingsOverride& given) {
    const TIniFile ini(Build::SettingsFile);
    const int32_t speed = Read(ini, SettingsNames::Speed, given.Speed);
    const int32_t penguins = Read(ini, SettingsNames::Penguins, given.PenguinCount);
    return {speed, penguins};
}

} // namespace

SaverSettings ReadSaverSettings(const SaverSettingsOverride& given) {
    const SaverSettings read = ReadStored(given);
    // With Speed=9 in the file: min(9, 6) gives 6. Penguins=-2 stays -2.
    return {std::min(read.Speed, SettingsNames::Speed.Max),
            std::min(read.PenguinCount, SettingsNames::Penguins.Max)};
}
