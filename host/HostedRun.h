#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
    std::optional<int32_t> Speed;
    std::optional<int32_t> Penguins;
    std::vector<std::string> Complaints; // for standard error, a line each
};

// Reads params (element 0 is the program) and the variable's value (nullptr when it is unset).
// Each switch takes one dash or two.
HostedRun ParseHostedRun(const std::vector<std::string>& params, const char* environmentWindow);
