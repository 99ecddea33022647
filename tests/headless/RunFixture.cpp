#include "RunFixture.h"

#include "builds/Build.h"
#include "host/GlacimoMain.h"
#include "saver/Scene.h"
#include "tests/support/ProgramStart.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

void RunFixture::SetUp() {
    headless::Reset(1024, 768);
    RestoreProgramStart();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test's name holds a slash.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    settingsDir = std::filesystem::temp_directory_path() /
                  ("glacimo-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(settingsDir);
    std::filesystem::create_directories(settingsDir);
    ::setenv("XDG_CONFIG_HOME", settingsDir.c_str(), 1);
}

void RunFixture::TearDown() {
    std::filesystem::remove_all(settingsDir);
}

int RunFixture::Run(std::vector<std::string> args) {
    args.insert(args.begin(),
                GLACIMO_BUILD == 1 ? "/opt/saver/Glacimo1.scr" : "/opt/saver/Glacimo2.scr");
    return headless::RunProgram(args, &GlacimoMain);
}

void RunFixture::WriteSettings(const std::string& content) {
    std::filesystem::create_directories(settingsDir / "glacimo");
    std::ofstream(settingsDir / "glacimo" / Build::SettingsFile, std::ios::binary) << content;
}

const char* RunFixture::BuildTitle() {
    return Build::Title;
}
const char* RunFixture::DefaultTitle() {
    return GLACIMO_BUILD == 1 ? "Glacimo1" : "Glacimo2";
}
