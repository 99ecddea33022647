/*
 * Gives every headless test a fresh start and a few shared helpers. SetUp resets the 1024 x 768
 * screen and the program-start state, then points XDG_CONFIG_HOME at an empty directory of the
 * test's own, where the tests look for the settings file under glacimo/. TearDown deletes that
 * directory. Run puts the build's program path in front of the arguments and calls the real entry
 * point through the headless runner. The pixel helpers read the headless screen after such a run.
 */
#include "RunFixture.h"

#include "builds/Build.h"
#include "host/GlacimoMain.h"
#include "saver/Scene.h"
#include "tests/support/ProgramStart.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

void RunFixture::SetUp() {
    StartAfresh();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test's name holds a slash.
    std::string name = info->name();
    // A test name such as Foo/3 would otherwise nest a directory; replacing the slash gives
    // glacimo-test-<pid>-Foo-3, one flat directory per test.
    std::replace(name.begin(), name.end(), '/', '-');
    settingsDir = std::filesystem::temp_directory_path() /
                  ("glacimo-test-" + std::to_string(::getpid()) + "-" + name);
    // Clearing first means a directory left by an earlier crashed run with the same pid and name
    // cannot leak a settings file into this test.
    std::filesystem::remove_all(settingsDir);
    std::filesystem::create_directories(settingsDir);
    ::setenv("XDG_CONFIG_HOME", settingsDir.c_str(), 1);
}

void RunFixture::TearDown() {
    std::filesystem::remove_all(settingsDir);
}

int RunFixture::Run(std::vector<std::string> args) {
    // The path picks the build, and DefaultTitle below returns the same stem, Glacimo1 or
    // Glacimo2.
    args.insert(args.begin(),
                GLACIMO_BUILD == 1 ? "/opt/saver/Glacimo1.scr" : "/opt/saver/Glacimo2.scr");
    return headless::RunProgram(args, &GlacimoMain);
}

void RunFixture::WriteSettings(const std::string& content) {
    std::filesystem::create_directories(settingsDir / "glacimo");
    std::ofstream(settingsDir / "glacimo" / Build::SettingsFile, std::ios::binary) << content;
}

void RunFixture::StartAfresh() {
    headless::Reset(1024, 768);
    RestoreProgramStart();
}

std::vector<uint32_t> RunFixture::SaverWindowAfter(int32_t width, int32_t height, int ticks,
                                                   int32_t ppi) {
    headless::Reset(width, height);
    headless::SetPixelsPerInch(ppi);
    PostTicks(ticks);
    // The key ends the saver run after the posted ticks, so the screen holds the last frame that
    // was drawn.
    headless::PostKey(' ');
    Run({"/s"});
    return Pixels(TRect{0, 0, width, height});
}

std::vector<uint32_t> RunFixture::Pixels(const TRect& rect) {
    std::vector<uint32_t> out;
    // Rows run from Top up to but not including Bottom, and columns likewise, so Rect(0, 0, w, h)
    // gives w * h pixels.
    for (int32_t y = rect.Top; y < rect.Bottom; ++y) {
        const uint32_t* row = headless::Screen().ScanLine(y);
        out.insert(out.end(), row + rect.Left, row + rect.Right);
    }
    return out;
}

void RunFixture::PostTicks(int n) {
    for (int k = 0; k < n; ++k) {
        headless::PostTick();
    }
}

const char* RunFixture::BuildTitle() {
    return Build::Title;
}
const char* RunFixture::DefaultTitle() {
    return GLACIMO_BUILD == 1 ? "Glacimo1" : "Glacimo2";
}
