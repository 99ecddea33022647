// Whole runs of every mode through the real entry point.
#include "RunFixture.h"

#include "builds/Build.h"
#include "host/GlacimoMain.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using headless::Recorded;

class Host : public RunFixture {};

// Each case gives the arguments passed to Run, the class of the one window the mode must open
// (nullptr when none may open), the beeps expected and whether the single "Password not supported"
// box must appear.
struct ModeCase {
    std::vector<std::string> args;
    const char* windowClass; // the form the mode creates, or nullptr
    int beeps;
    bool passwordBox;
};

class EveryMode : public RunFixture, public testing::WithParamInterface<ModeCase> {};

TEST_P(EveryMode, DoesWhatItsSwitchSays) {
    const ModeCase& c = GetParam();
    // Whatever window opens is closed by the first key.
    headless::PostKey('A');
    // Used only to label failures; a case with no arguments prints as "(none)".
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(Run(c.args), 0) << label;
    const auto& r = Recorded();
    // Asserting the count first means windows[0] below is read only when exactly one window was
    // expected and recorded.
    ASSERT_EQ(r.windows.size(), c.windowClass ? 1u : 0u) << label;
    if (c.windowClass) {
        EXPECT_EQ(r.windows[0].className, c.windowClass) << label;
        EXPECT_TRUE(r.windows[0].destroyed) << label;
    }
    EXPECT_EQ(r.beeps, c.beeps) << label;
    // The streamed message is built only when the expectation fails, that is when the list is
    // non-empty, so front() then has an element to read.
    EXPECT_TRUE(r.errorBoxes.empty()) << label << ": " << r.errorBoxes.front().text;
    ASSERT_EQ(r.messageBoxes.size(), c.passwordBox ? 1u : 0u) << label;
    if (c.passwordBox) {
        EXPECT_EQ(r.messageBoxes[0].text, "Password not supported");
        EXPECT_EQ(r.messageBoxes[0].caption, DefaultTitle());
    }
    // Every mode, the rejected switches included, creates the guard named "Glacimo" exactly once.
    EXPECT_EQ(r.guardsCreated, std::vector<std::string>{"Glacimo"}) << label;
}

// No argument, "/", "/X" and "--s" each beep once and open nothing; "x /s" does the same because
// only the first argument decides. "/a 1234" beeps and shows the password box, while "/p 1234"
// does nothing visible.
INSTANTIATE_TEST_SUITE_P(
    Host, EveryMode,
    testing::Values(ModeCase{{}, nullptr, 1, false}, ModeCase{{"/s"}, "TForm1", 0, false},
                    ModeCase{{"-S"}, "TForm1", 0, false}, ModeCase{{"/SAVE"}, "TForm1", 0, false},
                    ModeCase{{"/c"}, "TOKBottomDlg", 0, false},
                    ModeCase{{"-C:1234"}, "TOKBottomDlg", 0, false},
                    ModeCase{{"/p", "1234"}, nullptr, 0, false},
                    ModeCase{{"/a", "1234"}, nullptr, 1, true}, ModeCase{{"/"}, nullptr, 1, false},
                    ModeCase{{"/X"}, nullptr, 1, false}, ModeCase{{"--s"}, nullptr, 1, false},
                    ModeCase{{"x", "/s"}, nullptr, 1, false}));

// The command line's conventions where the program also runs in a host's window: help and version
// on standard output, before the guard and the display; an option that asks for nothing gets one
// line on standard error besides the beep; anything else keeps its meaning.
struct OutputCase {
    std::vector<std::string> args;
    std::vector<std::string> out; // what standard output holds, in this order; empty: nothing
    const char* err;              // what the one line on standard error holds; nullptr: no line
};

// Lets googletest print the case as its arguments, each followed by a space, in failure messages.
void PrintTo(const OutputCase& c, std::ostream* os) {
    for (const auto& a : c.args) {
        *os << a << ' ';
    }
}

class CommandLineOutput : public RunFixture, public testing::WithParamInterface<OutputCase> {};

TEST_P(CommandLineOutput, AnswersOnTheRightStream) {
    const OutputCase& c = GetParam();
    headless::PostKey(' ');
    // Capturing must start before Run and be collected after it, or the program's output would
    // reach the console unchecked.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = Run(c.args);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    const auto& r = Recorded();
    EXPECT_TRUE(r.windows.empty());
    EXPECT_FALSE(r.loopRan);
    // An empty out list marks the error path: nothing on standard output, one beep and the guard
    // created. The answering path prints on standard output with no beep and no guard.
    if (c.out.empty()) {
        EXPECT_EQ(out, "");
        EXPECT_EQ(r.beeps, 1);
        EXPECT_EQ(r.guardsCreated, std::vector<std::string>{"Glacimo"});
    } else {
        // Each search starts where the previous piece ended, so the pieces must appear in this
        // order. For kUsage, the "/s" inside the first line is passed over, and the next "/s" must
        // follow that line.
        size_t at = 0;
        for (const std::string& piece : c.out) {
            const size_t found = out.find(piece, at);
            ASSERT_NE(found, std::string::npos) << "no \"" << piece << "\" in order in:\n" << out;
            at = found + piece.size();
        }
        EXPECT_EQ(r.beeps, 0);
        EXPECT_TRUE(r.guardsCreated.empty());
    }
    if (c.err == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        // Exactly one newline means the error is a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

const std::string kProgram = Build::Program;
const std::vector<std::string> kUsage{"Usage: " + kProgram + " /s | /c\n",
                                      "/s",
                                      "primary monitor",
                                      "/c",
                                      "--root",
                                      "--window-id ID",
                                      "--speed N",
                                      "--penguins N",
                                      std::string("glacimo/") + Build::SettingsFile,
                                      "man " + kProgram + "\n"};

// "x --help" and "-H" give no error line, because the first argument decides and single-dash
// arguments keep their meaning; they still beep once with empty output.
INSTANTIATE_TEST_SUITE_P(
    Host, CommandLineOutput,
    testing::Values(OutputCase{{"--help"}, kUsage, nullptr}, OutputCase{{"-h"}, kUsage, nullptr},
                    OutputCase{{"-help"}, kUsage, nullptr},
                    OutputCase{{"--version"}, {kProgram + " " GLACIMO_VERSION "\n"}, nullptr},
                    OutputCase{{"--bogus", "/s"}, {}, "unknown option \"--bogus\""},
                    OutputCase{{"--s"}, {}, "unknown option \"--s\""},
                    OutputCase{{"--HELP"}, {}, "unknown option \"--HELP\""},
                    OutputCase{{"--speed", "4"}, {}, "--speed is an option of the run in a host"},
                    // Argument 1 decides, and single-dash arguments keep their meaning.
                    OutputCase{{"x", "--help"}, {}, nullptr}, OutputCase{{"-x"}, {}, nullptr},
                    OutputCase{{"-H"}, {}, nullptr}, OutputCase{{}, {}, nullptr}));

// The title is read inside a call posted into the running loop, so it is the value in force during
// the run and not after it ends.
TEST_F(Host, RunModeTakesTheBuildsTitle) {
    std::string titleDuringRun;
    headless::PostCall([&] { titleDuringRun = Application->Title; });
    headless::PostKey(' ');
    Run({"/s"});
    EXPECT_EQ(titleDuringRun, BuildTitle());
}

class AnotherInstance : public RunFixture, public testing::WithParamInterface<const char*> {};

// With the guard already held, every mode, even the unknown "/x", returns 0 before any window,
// beep, box or loop.
TEST_P(AnotherInstance, InAnyModeEndsTheStartSilently) {
    const char* mode = GetParam();
    headless::HoldGuard("Glacimo");
    headless::PostKey(' ');
    EXPECT_EQ(Run({mode}), 0) << mode;
    const auto& r = Recorded();
    EXPECT_TRUE(r.windows.empty()) << mode;
    EXPECT_EQ(r.beeps, 0) << mode;
    EXPECT_TRUE(r.messageBoxes.empty()) << mode;
    EXPECT_FALSE(r.loopRan) << mode;
}

INSTANTIATE_TEST_SUITE_P(Host, AnotherInstance, testing::Values("/s", "/c", "/p", "/a", "/x"));

// When creating the guard fails, the run still goes on to open the saver's single window.
TEST_F(Host, AGuardThatCannotBeCreatedDoesNotStopTheProgram) {
    headless::FailNextGuard();
    headless::PostKey(' ');
    Run({"/s"});
    ASSERT_EQ(Recorded().windows.size(), 1u);
}

// Preview mode draws nothing into the host's preview and leaves a running saver alone: no window,
// not a pixel of the screen, no sound, no box, exit 0.
class Preview : public RunFixture, public testing::WithParamInterface<bool> {};

TEST_P(Preview, ShowsNothingAndLeavesARunningSaverAlone) {
    const bool saverRuns = GetParam();
    if (saverRuns) {
        // Adds a window of the saver's class that this run did not create, standing for a saver
        // already running.
        headless::AddForeignWindow("TForm1");
    }
    EXPECT_EQ(Run({"/p", "99"}), 0);
    const auto& r = Recorded();
    // Without a saver the loop returns at once, having no window; with one it never starts.
    EXPECT_EQ(r.loopRan, !saverRuns);
    EXPECT_TRUE(r.windows.empty());
    EXPECT_EQ(r.paints, 0);
    EXPECT_EQ(r.beeps, 0);
    EXPECT_TRUE(r.messageBoxes.empty());
    EXPECT_TRUE(r.errorBoxes.empty());
    const TBitmap& screen = headless::Screen();
    bool untouched = true;
    // The scan stops at the first row holding any pixel other than the fill value 0x00FF00FF.
    for (int32_t y = 0; y < screen.Height() && untouched; ++y) {
        untouched = std::all_of(screen.ScanLine(y), screen.ScanLine(y) + screen.Width(),
                                [](uint32_t p) { return p == 0x00FF00FF; });
    }
    EXPECT_TRUE(untouched) << "preview drew on the screen";
}

// Names the two instances "Alone" and "WhileASaverRuns" instead of by index.
INSTANTIATE_TEST_SUITE_P(Host, Preview, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "WhileASaverRuns" : "Alone";
                         });

TEST_F(Host, ASecondStartInsideARunningSaverEndsAtTheGuard) {
    int nestedCode = -1;
    size_t windowsBefore = 0;
    // The window count is taken inside the running saver, just before the nested start, so the
    // check after Run shows the nested call added none. Because the outer run holds the guard, the
    // nested GlacimoMain returns 0 at once without a beep.
    headless::PostCall([&] {
        windowsBefore = Recorded().windows.size();
        nestedCode = GlacimoMain();
    });
    headless::PostKey(' ');
    Run({"/s"});
    EXPECT_EQ(nestedCode, 0);
    EXPECT_EQ(Recorded().windows.size(), windowsBefore);
    EXPECT_EQ(Recorded().beeps, 0);
}

} // namespace
