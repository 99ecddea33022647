// The options dialog of configure mode, through the real entry point: what it shows, what each
// control and key does, and what reaches the settings file.
#include "RunFixture.h"

#include "builds/Build.h"
#include "platform/DialogKeys.h"
#include "platform/TApplication.h"
#include "platform/TIniFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <tuple>

namespace {

using headless::Control;
using headless::PostCall;
using headless::PostKey;
using headless::PostScroll;
using headless::Recorded;

// Both values lie outside the bars. The dialog shows speed 10 as 6 and penguin count 0 as 1, the
// ends of the ranges 1..6 and 1..5.
constexpr char kOutOfRange[] = "[Glacimo]\nSpeed=10\nPenguins=0\n";

class OptionsDialog : public RunFixture {
protected:
    // This is the file WriteSettings writes and the program is expected to read, under the
    // XDG_CONFIG_HOME that SetUp sets.
    std::filesystem::path SettingsPath() const {
        return settingsDir / "glacimo" / Build::SettingsFile;
    }
    // Returns nullopt when the file cannot be opened, so a test can tell "never written" apart
    // from "written empty". Binary mode keeps the bytes exact for comparison.
    std::optional<std::string> FileContent() const {
        std::ifstream in(SettingsPath(), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The sentinel "(missing)" tells an absent key apart from one stored with an empty value.
    static std::string Stored(const char* key) {
        return TIniFile(Build::SettingsFile).ReadString("Glacimo", key, "(missing)");
    }
    // Runs the dialog; true when something closed it before the queue ran dry.
    bool RunClosed() {
        EXPECT_EQ(Run({"/c"}), 0);
        // loopRanDry is set when the headless queue emptied with the dialog still open. Every
        // event was consumed and nothing closed it.
        return !Recorded().loopRanDry;
    }
    static std::string FocusedControl() {
        // Only the first control marked as focused counts. "(none)" stands for a dialog where no
        // control has focus.
        for (const auto& c : Recorded().controls) {
            if (c.focused) {
                return c.name;
            }
        }
        return "(none)";
    }
    static std::string ErrorText() {
        // Gives an empty string when no error box appeared, so it can be streamed into a failure
        // message unconditionally.
        return Recorded().errorBoxes.empty() ? "" : Recorded().errorBoxes.front().text;
    }
};

struct StoredCase {
    std::optional<std::string> file;
    const char *speed, *penguins;
};

class StoredValues : public OptionsDialog, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, ShowWithinTheBarsRanges) {
    const StoredCase& c = GetParam();
    if (c.file) {
        WriteSettings(*c.file);
    }
    std::string shownSpeed, shownPenguins;
    // The posted call runs inside the dialog's loop while it is open, after creation has set the
    // captions.
    PostCall([&] {
        shownSpeed = Control("pnSP").caption;
        shownPenguins = Control("pnPG").caption;
    });
    // Nothing in the queue closes the dialog, so the run must end by running dry.
    EXPECT_FALSE(RunClosed());
    const std::string label = c.file.value_or("(no file)");
    EXPECT_EQ(shownSpeed, c.speed) << label;
    EXPECT_EQ(shownPenguins, c.penguins) << label;
    // The bar positions must agree with the captions, so a clamped value moves the bar as well as
    // the text.
    EXPECT_EQ(Control("SpeedSet").position, std::stoi(c.speed)) << label;
    EXPECT_EQ(Control("PengSet").position, std::stoi(c.penguins)) << label;
    // For the no-file case this compares nullopt with nullopt, which proves that merely showing
    // the dialog created no file.
    EXPECT_EQ(FileContent(), c.file) << label << ": showing the dialog wrote the file";
    EXPECT_TRUE(Recorded().errorBoxes.empty()) << label << ": " << ErrorText();
}

// Worked cases: no file gives the defaults 3 and 1. Lowercase section and keys still apply, with 0
// clamped to 1 and 7 to 5. INT_MIN clamps to 1, and "0x4" parses as 4. An unparsable "fast" and an
// empty value fall back to 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, StoredValues,
    testing::Values(StoredCase{std::nullopt, "3", "1"}, StoredCase{kOutOfRange, "6", "1"},
                    StoredCase{"[glacimo]\nspeed=0\npenguins=7\n", "1", "5"},
                    StoredCase{"[Glacimo]\nSpeed=-2147483648\nPenguins=0x4\n", "1", "4"},
                    StoredCase{"[Glacimo]\nSpeed=fast\nPenguins=\n", "3", "1"}));

struct CreationCase {
    const char* file;
    // The first entry is the box's caption before any handler runs. It is 3 for speed and 1 for
    // penguins in every case here.
    std::vector<std::string> speedCaptions, penguinCaptions; // stored, then every caption set
};

class ChangeHandlers : public OptionsDialog, public testing::WithParamInterface<CreationCase> {};

// The caption history shows each time a handler set the box. A new entry in the middle means the
// bar's change handler ran.
TEST_P(ChangeHandlers, RunDuringCreationOnlyWhenAPositionMoves) {
    const CreationCase& c = GetParam();
    WriteSettings(c.file);
    Run({"/c"});
    EXPECT_EQ(Control("pnSP").captions, c.speedCaptions) << c.file;
    EXPECT_EQ(Control("pnPG").captions, c.penguinCaptions) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    OptionsDialog, ChangeHandlers,
    testing::Values(
        // The stored positions: only the creation handler's own step sets the captions.
        CreationCase{"[Glacimo]\nSpeed=3\nPenguins=1\n", {"3", "3"}, {"1", "1"}},
        // Speed moves from 3 to 6 and runs its change handler; Penguins stays at 1.
        CreationCase{kOutOfRange, {"3", "6", "6"}, {"1", "1"}},
        CreationCase{"[Glacimo]\nSpeed=1\nPenguins=5\n", {"3", "1", "1"}, {"1", "5", "5"}}));

struct Closing {
    const char* name;
    std::function<void()> post;
    bool saves;
};

void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) {
        PostKey(k);
    }
}

// Focus starts on OK, and Tab walks OK, Cancel, SpeedSet, PengSet, as
// TabWalksOkCancelSpeedPenguinsBothWays checks. The Tab counts below rely on that order.
const Closing kClosings[] = {
    {"OK clicked", [] { headless::PostClick("OKBtn"); }, true},
    {"Enter on OK, the first focus", [] { Keys({VK_RETURN}); }, true},
    {"Space on OK", [] { Keys({VK_SPACE}); }, true},
    {"Enter on SpeedSet",
     [] {
         // Two Tabs put focus on SpeedSet. Enter there still acts as OK, so the settings are
         // saved.
         Keys({VK_TAB, VK_TAB, VK_RETURN});
     },
     true},
    {"Enter on PengSet",
     [] {
         Keys({VK_TAB, VK_TAB, VK_TAB, VK_RETURN});
     },
     true},
    {"Enter on a clicked scroll bar",
     [] {
         // The scroll message leaves PengSet as the source of the last input, and Enter afterwards
         // must still reach OK.
         PostScroll("PengSet", TScrollCode::scEndScroll);
         Keys({VK_RETURN});
     },
     true},
    {"Cancel clicked", [] { headless::PostClick("CancelBtn"); }, false},
    {"Enter on Cancel",
     [] {
         Keys({VK_TAB, VK_RETURN});
     },
     false},
    {"Escape on OK", [] { Keys({VK_ESCAPE}); }, false},
    {"Escape on SpeedSet",
     [] {
         Keys({VK_TAB, VK_TAB, VK_ESCAPE});
     },
     false},
    {"C", [] { Keys({'C'}); }, false},
    {"Alt+C", [] { PostKey('C', ssAlt); }, false},
    {"C on a scroll bar",
     [] {
         // Three Tabs focus PengSet. C must still act as Cancel from there, like the plain and Alt
         // forms above, matching the &Cancel caption.
         Keys({VK_TAB, VK_TAB, VK_TAB, 'C'});
     },
     false},
    {"close box", [] { headless::PostMessage(WM_CLOSE, 0, 0); }, false},
    {"end request (SIGTERM) after a change",
     [] {
         // Right moves the speed bar from 3 to 4 before the end request. The file must still stay
         // as it was, so an unsaved change is dropped.
         Keys({VK_TAB, VK_TAB, VK_RIGHT});
         headless::PostEndRequest();
     },
     false},
};

// Each way out also on a display of 192 pixels per inch, where the dialog is twice as large.
class WaysOut : public OptionsDialog,
                public testing::WithParamInterface<std::tuple<Closing, bool, int32_t>> {};

TEST_P(WaysOut, SaveOnlyThroughOk) {
    const auto& [c, withFile, ppi] = GetParam();
    headless::SetPixelsPerInch(ppi);
    if (withFile) {
        WriteSettings(kOutOfRange);
    }
    // The closing action is posted first, so the program handles it before the trailing Z.
    c.post();
    // Keeps the dialog from waiting forever when nothing closed it.
    Keys({'Z'});
    const std::string label = std::string(c.name) + (withFile ? ", file 10 and 0" : "") + ", " +
                              std::to_string(ppi) + " ppi";
    EXPECT_TRUE(RunClosed()) << label;
    EXPECT_TRUE(Recorded().errorBoxes.empty()) << label << ": " << ErrorText();
    if (c.saves) {
        // Saving writes the values the dialog shows. With kOutOfRange these are the clamped 6 and
        // 1, and without a file the defaults 3 and 1.
        EXPECT_EQ(Stored("Speed"), withFile ? "6" : "3") << label;
        EXPECT_EQ(Stored("Penguins"), "1") << label;
    } else if (withFile) {
        // Every way out other than OK leaves the hand-written file byte for byte, out-of-range
        // values included.
        EXPECT_EQ(FileContent(), kOutOfRange) << label;
    } else {
        EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << label;
    }
}

// 15 ways out times file or no file times 96 or 192 pixels per inch make 60 runs.
INSTANTIATE_TEST_SUITE_P(OptionsDialog, WaysOut,
                         testing::Combine(testing::ValuesIn(kClosings), testing::Bool(),
                                          testing::Values(96, 192)));

struct BarMove {
    const char* name;
    std::function<void()> post;
    const char* bar;
    const char* box;
    std::vector<std::string> captions; // of box, from the stored one on
};

using enum TScrollCode;

// No settings file is written, so every move starts from speed 3 and penguins 1. Each list gains
// an entry only when the position actually changes.
const BarMove kBarMoves[] = {
    {"right arrow button",
     [] { PostScroll("SpeedSet", scLineDown); },
     "SpeedSet",
     "pnSP",
     {"3", "3", "4"}},
    {"left arrow button",
     [] { PostScroll("SpeedSet", scLineUp); },
     "SpeedSet",
     "pnSP",
     {"3", "3", "2"}},
    {"track click after the thumb",
     [] { PostScroll("SpeedSet", scPageDown); },
     "SpeedSet",
     "pnSP",
     {"3", "3", "4"}},
    {"track click before the thumb",
     [] { PostScroll("PengSet", scPageUp); },
     "PengSet",
     "pnPG",
     {"1", "1"}},
    {"thumb dragged 3 to 5 and let go",
     [] {
         // Each track step to a new position sets the box at once: 4, then 5. The repeated 5, the
         // final position and the end of the scroll add nothing, since the bar does not move.
         PostScroll("SpeedSet", scTrack, 4);
         PostScroll("SpeedSet", scTrack, 5);
         PostCall([] { EXPECT_EQ(Control("pnSP").caption, "5") << "before the release"; });
         PostScroll("SpeedSet", scTrack, 5);
         PostScroll("SpeedSet", scPosition, 5);
         PostScroll("SpeedSet", scEndScroll);
     },
     "SpeedSet",
     "pnSP",
     {"3", "3", "4", "5"}},
    {"thumb dragged beyond the end",
     [] { PostScroll("PengSet", scTrack, 99); },
     "PengSet",
     "pnPG",
     {"1", "1", "5"}},
    {"keys Right, Right on SpeedSet",
     [] {
         Keys({VK_TAB, VK_TAB, VK_RIGHT, VK_RIGHT});
     },
     "SpeedSet",
     "pnSP",
     {"3", "3", "4", "5"}},
    {"keys Down, Up on PengSet",
     [] {
         // Down raises the penguin count from 1 to 2, and Up brings it back to 1.
         Keys({VK_TAB, VK_TAB, VK_TAB, VK_DOWN, VK_UP});
     },
     "PengSet",
     "pnPG",
     {"1", "1", "2", "1"}},
    {"keys End, Right, Home, Left",
     [] {
         // End jumps to 6, and Right at 6 changes nothing. Home jumps to 1, and Left at 1 changes
         // nothing, so only 6 and 1 are recorded.
         Keys({VK_TAB, VK_TAB, VK_END, VK_RIGHT, VK_HOME, VK_LEFT});
     },
     "SpeedSet",
     "pnSP",
     {"3", "3", "6", "1"}},
    {"keys Page Down, Page Up",
     [] {
         // Page keys step the bar by one, as a click in the track does: 3 to 4 and back to 3.
         Keys({VK_TAB, VK_TAB, VK_NEXT, VK_PRIOR});
     },
     "SpeedSet",
     "pnSP",
     {"3", "3", "4", "3"}},
    {"Right on a button moves no bar", [] { Keys({VK_RIGHT}); }, "SpeedSet", "pnSP", {"3", "3"}},
};

class MovingABar : public OptionsDialog, public testing::WithParamInterface<BarMove> {};

TEST_P(MovingABar, UpdatesItsBoxAtOnceAndWritesNothing) {
    const BarMove& c = GetParam();
    c.post();
    const std::string label = c.name;
    // The check runs after the posted moves while the dialog is still open, so the box follows the
    // bar before any close or save.
    PostCall([&] {
        EXPECT_EQ(Control(c.box).caption, std::to_string(Control(c.bar).position)) << label;
        EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << label;
    });
    Keys({VK_ESCAPE});
    EXPECT_TRUE(RunClosed()) << label;
    EXPECT_EQ(Control(c.box).captions, c.captions) << label;
    EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << label;
    EXPECT_TRUE(Recorded().errorBoxes.empty()) << label << ": " << ErrorText();
}

INSTANTIATE_TEST_SUITE_P(OptionsDialog, MovingABar, testing::ValuesIn(kBarMoves));

TEST_F(OptionsDialog, TabWalksOkCancelSpeedPenguinsBothWays) {
    std::vector<std::string> seen;
    const auto note = [&] { PostCall([&] { seen.push_back(FocusedControl()); }); };
    note();
    for (int i = 0; i < 4; ++i) {
        PostKey(VK_TAB);
        note();
    }
    for (int i = 0; i < 4; ++i) {
        PostKey(VK_TAB, ssShift);
        note();
    }
    Run({"/c"});
    // Four Tabs forward return to OK, and four Shift+Tabs walk the same ring backwards.
    const std::vector<std::string> expected{"OKBtn",   "CancelBtn", "SpeedSet",  "PengSet", "OKBtn",
                                            "PengSet", "SpeedSet",  "CancelBtn", "OKBtn"};
    EXPECT_EQ(seen, expected);
}

TEST_F(OptionsDialog, IsACentredGreyDialogWithItsControlsInPlace) {
    headless::Reset(1024, 768);
    EXPECT_FALSE(RunClosed());
    const auto& w = Recorded().windows.at(0);
    EXPECT_EQ(w.className, "TOKBottomDlg");
    EXPECT_EQ(w.caption, "Screen Saver Option");
    // The dialog is 250 x 132 and centred on 1024 x 768: left (1024 - 250) / 2 = 387, top (768 -
    // 132) / 2 = 318.
    EXPECT_EQ((std::vector{w.left, w.top, w.width, w.height}), (std::vector{387, 318, 250, 132}));
    EXPECT_FALSE(w.borderless);
    EXPECT_FALSE(w.stayOnTop);
    EXPECT_EQ(w.fontHeight, 14);
    // Panel1's children sit inside its two-pixel border.
    EXPECT_EQ(Control("Label1").bounds, Rect(18, 20, 51, 34));
    EXPECT_EQ(Control("SpeedSet").bounds, Rect(82, 22, 203, 31));
    EXPECT_EQ(Control("pnPG").bounds, Rect(210, 41, 231, 62));
    EXPECT_EQ(Control("OKBtn").bounds, Rect(67, 100, 127, 124));
    std::vector<std::string> order;
    for (const auto& c : Recorded().controls) {
        order.push_back(c.name);
    }
    const std::vector<std::string> creation{"Label3", "OKBtn",    "CancelBtn", "Panel1",  "Label1",
                                            "Label2", "SpeedSet", "pnSP",      "PengSet", "pnPG"};
    // The recorded list follows creation order, so the Panel1 children come after both buttons.
    EXPECT_EQ(order, creation);
    EXPECT_EQ(Control("CancelBtn").caption, "&Cancel");
}

// Makes the settings file unwritable in one of the ways a user's system can.
struct Unwritable {
    const char* name;
    void (*make)(const std::filesystem::path& settingsDir);
};

const Unwritable kUnwritables[] = {
    {"the file is a directory",
     [](const std::filesystem::path& dir) {
         // A directory stands where the settings file should go, so opening it for writing fails.
         std::filesystem::create_directories(dir / "glacimo" / Build::SettingsFile);
     }},
    {"the configuration folder lies below a regular file",
     [](const std::filesystem::path& dir) {
         // Pointing XDG_CONFIG_HOME below a regular file means no configuration directory can be
         // created there.
         std::ofstream(dir / "plain") << "x";
         ::setenv("XDG_CONFIG_HOME", (dir / "plain" / "config").c_str(), 1);
     }},
};

class AFailedWrite : public OptionsDialog, public testing::WithParamInterface<Unwritable> {};

TEST_P(AFailedWrite, ShowsTheErrorAndKeepsTheDialogOpen) {
    const Unwritable& c = GetParam();
    // This is the exact text of the error box the program shows when a save fails.
    const std::string message = std::string(Build::SettingsFile) + " に書き込めません";
    c.make(settingsDir);
    bool openAfterFailure = false;
    // The first OK fails and shows an error box. The posted call then checks that the dialog is
    // still visible.
    headless::PostClick("OKBtn");
    PostCall([&] { openAfterFailure = Recorded().windows.at(0).visible; });
    PostKey(VK_RETURN); // OK again, and again it fails
    headless::PostClick("CancelBtn");
    EXPECT_TRUE(RunClosed()) << c.name;
    EXPECT_TRUE(openAfterFailure) << c.name;
    // Two failed saves give exactly two boxes. The Cancel click that ends the run adds none.
    ASSERT_EQ(Recorded().errorBoxes.size(), 2u) << c.name;
    for (const auto& box : Recorded().errorBoxes) {
        EXPECT_EQ(box.caption, DefaultTitle()) << c.name;
        EXPECT_EQ(box.text, message) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(OptionsDialog, AFailedWrite, testing::ValuesIn(kUnwritables));

TEST_F(OptionsDialog, ASpeedWrittenBeforeAFailingPenguinCountStaysWritten) {
    // The speed's write shortens the file; adding the penguin count then exceeds the file size
    // limit, so only the second write fails.
    const std::string before = "[Glacimo]\nSpeed=10\n";
    // The file is 19 bytes: "[Glacimo]\n" has 10 and "Speed=10\n" has 9.
    WriteSettings(before);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ turns a write past the size limit into a failed write. By default the
    // signal would end the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool openAfterFailure = false;
    // The limit is set inside the run, after the dialog has loaded the settings. Its 18 bytes fit
    // "Speed=6" (the file shrinks by one to 18) but not the added penguin line.
    PostCall([&] {
        rlimit limit = saved;
        limit.rlim_cur = before.size() - 1;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    headless::PostClick("OKBtn");
    // The limit is lifted at once, so nothing else in the process hits it. The dialog must have
    // stayed open after the failure.
    PostCall([&] {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        openAfterFailure = Recorded().windows.at(0).visible;
    });
    PostKey(VK_ESCAPE);
    const bool closed = RunClosed();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(ErrorText(), std::string(Build::SettingsFile) + " に書き込めません");
    // The speed was clamped from 10 to 6 and written before the penguin count's write failed.
    // Nothing rolls it back.
    EXPECT_EQ(Stored("Speed"), "6");
    EXPECT_EQ(Stored("Penguins"), "(missing)");
}

} // namespace
