/*
 * Checks ParseHostedRun, which turns the arguments after the program's path and the
 * XSCREENSAVER_WINDOW value into a HostedRun: whether a hosted run is asked for, the window to
 * draw into or a refusal, the speed and penguin count that override the settings file, and the
 * complaints. Each case puts a program path in front of its arguments, parses them, and compares
 * every field. When no hosted run is asked for, only that flag is compared.
 */
#include "host/HostedRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One parse: the arguments and environment value in, the expected HostedRun fields out. A window
// of 0 means the root window; an unset speed or penguin count leaves the settings file's value.
struct HostedCase {
    std::vector<std::string> args; // after the program's path
    const char* environment;       // XSCREENSAVER_WINDOW, or nullptr when unset
    bool requested;
    bool refused;
    uint64_t window;
    std::optional<int32_t> speed, penguins;
    // How many complaints the parse should report, not what they say.
    size_t complaints;
};

// Lets a failing case print as its arguments and environment value rather than as raw bytes.
void PrintTo(const HostedCase& c, std::ostream* os) {
    for (const auto& a : c.args) {
        *os << a << ' ';
    }
    *os << "XSCREENSAVER_WINDOW=" << (c.environment ? c.environment : "(unset)");
}

class HostedRunParse : public testing::TestWithParam<HostedCase> {};

TEST_P(HostedRunParse, FindsTheRunTheWindowAndTheSettings) {
    const HostedCase& c = GetParam();
    // The parser treats the first element as the program's path and reads only what follows it.
    std::vector<std::string> params{"/usr/bin/glacimo1"};
    params.insert(params.end(), c.args.begin(), c.args.end());
    const HostedRun run = ParseHostedRun(params, c.environment);
    EXPECT_EQ(run.Requested, c.requested);
    // Without a hosted run the other fields carry nothing to check, so the case ends here.
    if (!c.requested) {
        return;
    }
    EXPECT_EQ(run.Refused, c.refused);
    EXPECT_EQ(run.Window, c.window);
    EXPECT_EQ(run.Settings.Speed, c.speed);
    EXPECT_EQ(run.Settings.PenguinCount, c.penguins);
    EXPECT_EQ(run.Complaints.size(), c.complaints);
}

// Shorthand for a setting the arguments leave to the file.
const std::optional<int32_t> none;

// The cases show these rules. A leading "/s" keeps the Windows meaning even when "-root" follows
// it, and only one or two dashes count. The environment's window is hexadecimal after 0x or 0X and
// decimal otherwise. A window id of 0, a negative id, or one wider than 32 bits such as
// 0x1ffffffff is refused. An option that follows --window-id or --speed is never taken as its
// value: it is still read itself, so "--speed 2" after a bare --window-id still sets speed 2. A
// value that overflows, such as the 20-digit speed, leaves the setting unset. An unknown option
// like -fps draws one complaint, and parsing goes on past it.
INSTANTIATE_TEST_SUITE_P(
    Hosted, HostedRunParse,
    testing::Values(
        // Today's meanings stay: no hosted run.
        HostedCase{{}, "0x600008", false, false, 0, none, none, 0},
        HostedCase{{"/s"}, "0x600008", false, false, 0, none, none, 0},
        HostedCase{{"/s", "-root"}, nullptr, false, false, 0, none, none, 0},
        HostedCase{{"---root"}, nullptr, false, false, 0, none, none, 0},
        HostedCase{{"root"}, nullptr, false, false, 0, none, none, 0},
        // The daemon: --root, the window in hexadecimal in the environment.
        HostedCase{{"--root"}, "0x600008", true, false, 0x600008, none, none, 0},
        HostedCase{{"-root"}, "0X600008", true, false, 0x600008, none, none, 0},
        // xsecurelock: decimal.
        HostedCase{{"-root"}, "4194305", true, false, 4194305, none, none, 0},
        // Neither: the root window.
        HostedCase{{"-root"}, nullptr, true, false, 0, none, none, 0},
        HostedCase{{"-root"}, "", true, false, 0, none, none, 0},
        // The preview: --window-id wins over the environment, anywhere on the line.
        HostedCase{{"--root", "--window-id", "0x2a00007"},
                   "0x600008",
                   true,
                   false,
                   0x2a00007,
                   none,
                   none,
                   0},
        HostedCase{
            {"--speed", "4", "-window-id", "44040199"}, nullptr, true, false, 44040199, 4, none, 0},
        // The panel's settings, one dash or two.
        HostedCase{{"--root", "--speed", "5", "--penguins", "2"}, nullptr, true, false, 0, 5, 2, 0},
        HostedCase{{"-root", "-speed", "0", "-penguins", "99"}, nullptr, true, false, 0, 0, 99, 0},
        HostedCase{{"-root", "--speed", "-3"}, nullptr, true, false, 0, -3, none, 0},
        // A value that is no whole number leaves the file's, with a complaint.
        HostedCase{
            {"-root", "--speed", "fast", "--penguins", "3"}, nullptr, true, false, 0, none, 3, 1},
        HostedCase{{"-root", "--penguins"}, nullptr, true, false, 0, none, none, 1},
        HostedCase{{"-root", "--speed", "--penguins", "2"}, nullptr, true, false, 0, none, 2, 1},
        HostedCase{
            {"-root", "--speed", "99999999999999999999"}, nullptr, true, false, 0, none, none, 1},
        // A window id that names no window: refused, with a complaint.
        HostedCase{{"--window-id"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "abc"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "0x"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "0"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "0x1ffffffff"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "-5"}, nullptr, true, true, 0, none, none, 1},
        HostedCase{{"--root", "--window-id", "--speed", "2"}, nullptr, true, true, 0, 2, none, 1},
        HostedCase{{"-root"}, "junk", true, true, 0, none, none, 1},
        HostedCase{{"-root"}, "0x60 0008", true, true, 0, none, none, 1},
        // Anything else is ignored, with a complaint.
        HostedCase{{"-root", "-fps", "--speed", "2"}, nullptr, true, false, 0, 2, none, 1}));

} // namespace
