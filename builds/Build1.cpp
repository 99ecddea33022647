/*
 * Defines the title, settings file name and program name of build 1.
 */
#include "builds/Build.h"

namespace Build {
const char Title[] = "Glacimo";
const char SettingsFile[] = "Nivalo1.ini";
const char Program[] = "glacimo1";
} // namespace Build
