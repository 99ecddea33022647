// Apart from the reading, so that a program that reads its settings another way (the frame
// renderer) can still link the entry point that sets them.
#include "settings/SaverSettingsOverride.h"

namespace {

SaverSettingsOverride& Values() {
    static SaverSettingsOverride values;
    return values;
}

} // namespace

void OverrideSaverSettings(const SaverSettingsOverride& values) {
    Values() = values;
}

const SaverSettingsOverride& SaverSettingsOverrides() {
    return Values();
}
