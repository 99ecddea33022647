/*
 * Runs every ProfileCases entry through TIniFile::ReadInteger against its file put into a
 * SettingsLocation, and checks that a file that does not exist gives the default.
 */
#include "platform/tests/ProfileCases.h"
#include "platform/TIniFile.h"
#include "platform/tests/SettingsLocation.h"

#include <gtest/gtest.h>

namespace {

class ProfileCaseTest : public testing::TestWithParam<ProfileCase> {};

// Each case has a file of its own, so that no cache of the profile functions can mix them up.
std::string FileNameOf(const ProfileCase& c) {
    return std::string("Case") + c.Name + ".ini";
}

TEST_P(ProfileCaseTest, ReadsIntegerAsTheProfileFunctionsDo) {
    const ProfileCase& c = GetParam();
    SettingsLocation location;
    location.Put(FileNameOf(c), c.File);
#ifdef _WIN32
    // A Windows build reads through the Windows profile functions, so a case's Wine result
    // replaces Expected where it is set.
    const int32_t expected = c.Wine.value_or(c.Expected);
#else
    const int32_t expected = c.Expected;
#endif
    EXPECT_EQ(TIniFile(FileNameOf(c)).ReadInteger(c.Section, c.Key, c.Default), expected) << c.Note;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileCaseTest, testing::ValuesIn(ProfileCases()),
                         [](const testing::TestParamInfo<ProfileCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST(ProfileCaseTest, MissingFileGivesDefault) {
    SettingsLocation location;
    // Two different defaults, so a reader that returned a fixed value for a missing file would
    // fail one of them.
    EXPECT_EQ(TIniFile("CaseMissing.ini").ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(TIniFile("CaseMissing.ini").ReadInteger("Glacimo", "Speed", -7), -7);
}

} // namespace
