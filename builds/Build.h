#pragma once

// The constants that tell the two builds apart. Each deliverable links exactly one definition.
namespace Build {
extern const char Title[];        // application title in run mode
extern const char SettingsFile[]; // bare name of the settings file
extern const char Program[];      // the Linux program's name, and its manual page's
} // namespace Build
