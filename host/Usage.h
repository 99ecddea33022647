#pragma once

#include <string>
#include <vector>

// What a first argument asks of the program besides a mode, by the conventions of the X11 hosts'
// programs: the usage, the version, and a word about an option that the program does not know.

enum class InformationRequest { None, Help, Version };

// -h, --help (-help) and --version (-version) as argument 1 of params (element 0 is the program).
InformationRequest RequestedInformation(const std::vector<std::string>& params);

// For standard output: the switches, the hosted run's options, the settings file and the manual.
std::string UsageText();
// For standard output: the program and its version, one line.
std::string VersionText();

// For standard error, one line: argument 1 looks like an option (it starts with "--") that asks
// for nothing this program does; empty otherwise.
std::string UnknownOptionLine(const std::vector<std::string>& params);
