/*
 * Defines the title, settings file name and program name of build 2.
 */
#include "builds/Build.h"

namespace Build {
const char Title[] = "Glacimo2";
const char SettingsFile[] = "Nivalo2.ini";
const char Program[] = "glacimo2";
} // namespace Build
