#pragma once

#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A fresh machine for every test: a headless screen, a settings directory of the test's own, and
// the animation's state at its program-start values.
class RunFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with these arguments after the program's own path; returns the exit code.
    int Run(std::vector<std::string> args);
    // Writes the build's settings file.
    void WriteSettings(const std::string& content);

    // The fresh 1024 x 768 machine and the program-start state that SetUp makes: for another run
    // of the program in the same test.
    static void StartAfresh();
    // What the saver window shows on a screen of width x height at ppi pixels per inch after
    // ticks ticks: the screen's pixels when a key has ended that run of the program.
    std::vector<uint32_t> SaverWindowAfter(int32_t width, int32_t height, int ticks,
                                           int32_t ppi = 96);
    // The screen's pixels in rect, row by row.
    static std::vector<uint32_t> Pixels(const TRect& rect);
    static void PostTicks(int n);

    static const char* BuildTitle();   // run-mode title of the build under test
    static const char* DefaultTitle(); // title derived from the program's path
    std::filesystem::path settingsDir;
};
