/*
 * Tests TIniFile against settings files that SettingsLocation seeds and inspects. Each test makes
 * a fresh SettingsLocation and either puts a named file there or leaves it missing. It then reads
 * and writes through TIniFile and checks both the values returned and the bytes left on disk. The
 * cases are a missing file, existing content in other sections, separate file names, UTF-16 files
 * in either byte order, long values and a directory standing where the file should be.
 */
#include "platform/TIniFile.h"
#include "platform/Exception.h"
#include "platform/tests/SettingsLocation.h"
#include "platform/tests/Utf16.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Uses CRLF line ends, a leading comment line, spaces around "=" and a quoted value; the target
// section [Glacimo] sits between two others, so an edit must keep both neighbours.
const char kUnrelated[] = "; settings of other programs\r\n"
                          "[Other]\r\n"
                          "Speed=1\r\n"
                          "Colour=blue green\r\n"
                          "\r\n"
                          "[Glacimo]\r\n"
                          "Theme=winter\r\n"
                          "Speed=4\r\n"
                          "Extra = \"quoted\"\r\n"
                          "\r\n"
                          "[Last]\r\n"
                          "Penguins=9\r\n";

TEST(TIniFileTest, WritesIntoMissingFileAndReadsBack) {
    SettingsLocation location;
    TIniFile ini("Nivalo1.ini");
    ini.WriteInteger("Glacimo", "Speed", 5);
    ini.WriteInteger("Glacimo", "Penguins", INT32_MIN);
    EXPECT_TRUE(location.Get("Nivalo1.ini").has_value());
    const TIniFile again("Nivalo1.ini");
    EXPECT_EQ(again.ReadInteger("Glacimo", "Speed", 3), 5);
    EXPECT_EQ(again.ReadInteger("Glacimo", "Penguins", 1), INT32_MIN);
    EXPECT_EQ(again.ReadString("Glacimo", "Penguins", ""), "-2147483648");
}

TEST(TIniFileTest, ReplacesValueAndKeepsOtherContent) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", kUnrelated);
    TIniFile ini("Nivalo1.ini");
    // The names differ in case from the existing [Glacimo] Speed=4, yet that entry is replaced,
    // and reading it back with other casing gives 6.
    ini.WriteInteger("glacimo", "SPEED", 6);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 6);
    EXPECT_EQ(ini.ReadInteger("Other", "Speed", 3), 1);
    EXPECT_EQ(ini.ReadString("Other", "Colour", ""), "blue green");
    EXPECT_EQ(ini.ReadString("Glacimo", "Theme", ""), "winter");
    EXPECT_EQ(ini.ReadString("Glacimo", "Extra", ""), "quoted");
    EXPECT_EQ(ini.ReadInteger("Last", "Penguins", 1), 9);
}

TEST(TIniFileTest, AddsMissingKeyAndSection) {
    SettingsLocation location;
    location.Put("Nivalo1.ini", kUnrelated);
    TIniFile ini("Nivalo1.ini");
    // Penguins is new to an existing section and [New] is a new section; the existing Speed=4 must
    // stay as it was.
    ini.WriteInteger("Glacimo", "Penguins", 2);
    ini.WriteInteger("New", "Speed", -3);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Penguins", 1), 2);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 4);
    EXPECT_EQ(ini.ReadInteger("New", "Speed", 3), -3);
    EXPECT_EQ(ini.ReadInteger("Last", "Penguins", 1), 9);
}

TEST(TIniFileTest, BuildsDoNotShareFiles) {
    SettingsLocation location;
    location.Put("Nivalo2.ini", "[Glacimo]\nSpeed=5\n");
    // Nivalo2.ini's Speed=5 must not leak into Nivalo1.ini, so the read gets its default 3, and
    // the write to Nivalo1.ini must leave Nivalo2.ini byte for byte.
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadInteger("Glacimo", "Speed", 3), 3);
    TIniFile("Nivalo1.ini").WriteInteger("Glacimo", "Speed", 1);
    EXPECT_EQ(location.Get("Nivalo2.ini"), "[Glacimo]\nSpeed=5\n");
    EXPECT_EQ(TIniFile("Nivalo2.ini").ReadInteger("Glacimo", "Speed", 3), 5);
}

TEST(TIniFileTest, ReadingCreatesNothing) {
    SettingsLocation location;
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadInteger("Glacimo", "Speed", 3), 3);
    EXPECT_EQ(TIniFile("Nivalo1.ini").ReadString("Glacimo", "Speed", "none"), "none");
    EXPECT_FALSE(fs::exists(location.PathOf("Nivalo1.ini")));
#ifndef _WIN32
    // Away from Windows, a read must not even create the settings directory.
    EXPECT_FALSE(fs::exists(location.Directory()));
#endif
}

// What Windows Notepad saves as "Unicode", in either byte order: read by the same rules, and
// still UTF-16 in that order with its mark after a write, with the other sections in it.
class Utf16IniFileTest : public testing::TestWithParam<Utf16Order> {};

// The name generator takes Utf16Order::Name, so the cases are named LittleEndian and BigEndian.
INSTANTIATE_TEST_SUITE_P(ByteOrders, Utf16IniFileTest, testing::ValuesIn(kUtf16Orders),
                         [](const testing::TestParamInfo<Utf16Order>& param) {
                             return std::string(param.param.Name);
                         });

TEST_P(Utf16IniFileTest, FileIsReadAndStaysUtf16) {
    const Utf16Order& order = GetParam();
    SettingsLocation location;
    // The file's section and key names use other casing than the reads and writes, and the value
    // is "$4", which is expected to read as 4.
    location.Put("Nivalo1.ini", order.File(u"[Other]\r\nSpeed=1\r\n[gLACIMO]\r\nsPEED=$4\r\n"));
    TIniFile ini("Nivalo1.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 4);
    ini.WriteInteger("Glacimo", "Speed", 6);
    ini.WriteInteger("Glacimo", "Penguins", 2);
    const std::string after = location.Get("Nivalo1.ini").value_or("");
    // The first two bytes must be the byte order mark alone in the same order, the length must
    // stay even, and no 8-bit "=6" may appear.
    EXPECT_EQ(after.substr(0, 2), order.File(u""));
    EXPECT_EQ(after.size() % 2, 0u);
    EXPECT_NE(after.find(order.Units(u"=6\r\n")), std::string::npos);
    EXPECT_NE(after.find(order.Units(u"Penguins=2\r\n")), std::string::npos);
    EXPECT_EQ(after.find("=6"), std::string::npos) << "8-bit text in a UTF-16 file";
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 6);
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Penguins", 1), 2);
    EXPECT_EQ(ini.ReadInteger("Other", "Speed", 3), 1);
}

// A long value of characters beyond ASCII comes out of the 8-bit interface cut to its buffer,
// by less than one character.
TEST_P(Utf16IniFileTest, LongValueComesOutNoLongerThanTheBuffer) {
    SettingsLocation location;
    location.Put("Nivalo1.ini",
                 GetParam().File(u"[Glacimo]\r\nName=" + std::u16string(3000, u'é') + u"\r\n"));
    const std::string value = TIniFile("Nivalo1.ini").ReadString("Glacimo", "Name", "");
    // The result must fit the 2047 characters the read buffer leaves before its terminator, and a
    // cut may lose at most the bytes of one partial character.
    EXPECT_LE(value.size(), 2047u);
    EXPECT_GE(value.size(), 2044u);
}

// A directory where the file should be: unreadable, so it reads as missing, and unwritable.
TEST(TIniFileTest, DirectoryInPlaceOfFileReadsAsMissingAndFailsToWrite) {
    SettingsLocation location;
    const fs::path path = location.PathOf("Nivalo2.ini");
    fs::create_directories(path / "inside");
    TIniFile ini("Nivalo2.ini");
    EXPECT_EQ(ini.ReadInteger("Glacimo", "Speed", 3), 3);
    try {
        // The write must throw Exception with a message naming the file; returning normally is
        // recorded as a failure.
        ini.WriteInteger("Glacimo", "Speed", 4);
        ADD_FAILURE() << "no write error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Nivalo2.ini に書き込めません");
    }
    EXPECT_TRUE(fs::is_directory(path / "inside"));
}

} // namespace
