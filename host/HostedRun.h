#pragma once

#include "settings/SaverSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The run inside a window that a screen-saver host lends, by the X11 hosts' convention:
// XScreenSaver's daemon starts the saver with --root and the window in $XSCREENSAVER_WINDOW (in
// hexadecimal, 0x...), xsecurelock with -root and the window in decimal, XScreenSaver's settings
// program adds --window-id 0x... for its preview, MATE runs the command of a .desktop file with
// the variable set. A first argument -root or --root, or -window-id ID anywhere, asks for it.
struct HostedRun {
    bool Requested = false; // the arguments ask for the hosted run
    bool Refused = false;   // they name no window that the run could use: it ends at once
    uint64_t Window = 0;    // from --window-id, else $XSCREENSAVER_WINDOW; 0: the root window
    // --speed N and --penguins N, by the settings file's syntax; the limits apply later.
    SaverSettingsOverride Settings;
    std::vector<std::string> Complaints; // for standard error, a line each
};

// A switch of the hosted run: what the parser takes, --help lists and the tests look for in the
// manual page.
struct HostedSwitch {
    const char* Name;  // without its dash or dashes
    const char* Value; // the value that follows it, as the usage names it; nullptr: it takes none
    const char* Help;  // what it does, for the usage
    // Where the value goes: stores value (nullptr when it is missing) in run, or says what is
    // wrong with it; flag is the switch as it was written. nullptr exactly when Value is.
    void (*Take)(HostedRun& run, const std::string& flag, const std::string* value);
};

// arg is the switch name (without dashes) with one dash or two, as the X11 hosts' programs take
// their switches.
bool IsSwitch(std::string_view arg, std::string_view name);

// Every switch of the hosted run, in the usage's order. The first asks for the run; the others
// may follow it.
std::span<const HostedSwitch> HostedSwitches();

// The switch as the usage writes it: two dashes, the name, and the value's name after a blank.
std::string WrittenSwitch(const HostedSwitch& s);

// The switch that arg names, with one dash or two; nullptr when it names none.
const HostedSwitch* FindHostedSwitch(const std::string& arg);

// Reads params (element 0 is the program) and the variable's value (nullptr when it is unset).
// Each switch takes one dash or two.
HostedRun ParseHostedRun(const std::vector<std::string>& params, const char* environmentWindow);
