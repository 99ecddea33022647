/*
 * Tests ProfileFile reading and writing one value in a file's text held as a string, and the
 * integer text of IntegerText. ReadValue gives std::nullopt when the key is not found, or else the
 * value trimmed of blanks and one pair of matching quotes, cut at a NUL and at 2047 bytes;
 * WriteValue returns the whole text with only the value replaced, or with the key or the section
 * added. The UTF-16 tests run once per entry of kUtf16Orders.
 */
#include "platform/ProfileFile.h"
#include "platform/IntegerText.h"
#include "platform/tests/Utf16.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::optional<std::string> Speed(const std::string& file) {
    return ProfileFile::ReadValue(file, "Glacimo", "Speed");
}

std::string SetSpeed(const std::string& file, const std::string& value) {
    return ProfileFile::WriteValue(file, "Glacimo", "Speed", value);
}

TEST(ProfileFileTest, ReadsTrimmedUnquotedText) {
    EXPECT_EQ(Speed("[Glacimo]\nSpeed= \t'a b' \n"), "a b");
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=\"\"\n"), "");
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=\"\n"), "\"");
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=\"a\"b\"\n"), "a\"b");
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=\n"), "");
    // A line with no "=" names no key here, unlike under Wine (see LineWithoutEquals).
    EXPECT_EQ(Speed("[Glacimo]\nSpeed\n"), std::nullopt);
    // What follows a NUL in a key's or a section's name is left out of the match, so both lines
    // still give 4.
    EXPECT_EQ(Speed("[Glacimo]\nSpeed\0X=4\n"s), "4");
    EXPECT_EQ(Speed("[Glacimo\0X]\nSpeed=4\n"s), "4");
}

TEST(ProfileFileTest, CutsLongValuesAsTheWindowsBufferDoes) {
    const std::string longValue(5000, '7');
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=" + longValue + "\n"), longValue.substr(0, 2047));
    // With quotes around it the value still comes out as 2047 sevens, no quote kept.
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=\"" + longValue + "\"\n"), longValue.substr(0, 2047));
}

TEST(ProfileFileTest, SurvivesHugeAndBinaryInput) {
    const std::string hugeLine(10 * 1024 * 1024, 'x');
    EXPECT_EQ(Speed(hugeLine), std::nullopt);
    EXPECT_EQ(Speed("[Glacimo]\n" + hugeLine + "\nSpeed=5"), "5");
    EXPECT_EQ(Speed("[Glacimo]\nSpeed=" + hugeLine).value().size(), 2047u);
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        // Since 131 is odd, i * 131 mod 256 meets every byte value once in each 256 steps, 16
        // times over.
        binary.push_back(static_cast<char>((i * 131) % 256));
    }
    EXPECT_NO_THROW(Speed(binary));
    const std::string written = SetSpeed(binary, "5");
    EXPECT_EQ(Speed(written), "5");
    // Writing into garbage keeps every byte it had as the start of the new text.
    EXPECT_EQ(written.substr(0, binary.size()), binary);
}

TEST(ProfileFileTest, ReplacesOnlyTheValue) {
    // Only the old value's characters, quotes included, change: the key's case, the blanks and the
    // CR LF stay.
    EXPECT_EQ(SetSpeed("[Glacimo]\r\n  SPEED =  '4' \r\nx=1", "5"),
              "[Glacimo]\r\n  SPEED =  5 \r\nx=1");
    EXPECT_EQ(SetSpeed("[Glacimo]\nSpeed=\nSpeed=2\n", "5"), "[Glacimo]\nSpeed=5\nSpeed=2\n");
    // A NUL ends the old value, so the junk after it goes while the blank before the line end
    // stays.
    EXPECT_EQ(SetSpeed("[Glacimo]\nSpeed=4\0junk \n"s, "5"), "[Glacimo]\nSpeed=5 \n");
}

TEST(ProfileFileTest, AddsKeyAfterLastLineOfFirstSection) {
    // The key goes after the section's last non-blank line, a comment counting, in the file's own
    // line end; with no final line end, none follows the key either.
    EXPECT_EQ(SetSpeed("[Glacimo]\nA=1\n;c\n\n\n[Other]\n", "5"),
              "[Glacimo]\nA=1\n;c\nSpeed=5\n\n\n[Other]\n");
    EXPECT_EQ(SetSpeed("[Glacimo]", "5"), "[Glacimo]\nSpeed=5");
    EXPECT_EQ(SetSpeed("[Glacimo]\rA=1\r", "5"), "[Glacimo]\rA=1\rSpeed=5\r");
    // The later [glacimo] is the same section in other case, so its Speed is left alone and the
    // key goes into the first.
    EXPECT_EQ(SetSpeed("[Glacimo]\nA=1\n[glacimo]\nSpeed=2\n", "5"),
              "[Glacimo]\nA=1\nSpeed=5\n[glacimo]\nSpeed=2\n");
}

TEST(ProfileFileTest, AddsSectionAtEnd) {
    // A new section goes after everything, a byte order mark included, with a line end added first
    // where the last line has none; a header without its bracket is no section.
    EXPECT_EQ(SetSpeed("", "5"), "[Glacimo]\nSpeed=5\n");
    EXPECT_EQ(SetSpeed("\xEF\xBB\xBF", "5"), "\xEF\xBB\xBF[Glacimo]\nSpeed=5\n");
    EXPECT_EQ(SetSpeed("[Other]\r\nA=1", "5"), "[Other]\r\nA=1\r\n[Glacimo]\r\nSpeed=5\r\n");
    EXPECT_EQ(SetSpeed("Speed=1\n[Glacimo\n", "5"), "Speed=1\n[Glacimo\n[Glacimo]\nSpeed=5\n");
}

// What holds for a UTF-16 file holds in either byte order.
class Utf16ProfileFileTest : public testing::TestWithParam<Utf16Order> {
protected:
    // The text encoded in the parameter's byte order, with its mark, as a file's bytes.
    std::string File(const std::u16string& text) const { return GetParam().File(text); }
};

INSTANTIATE_TEST_SUITE_P(ByteOrders, Utf16ProfileFileTest, testing::ValuesIn(kUtf16Orders),
                         [](const testing::TestParamInfo<Utf16Order>& param) {
                             return std::string(param.param.Name);
                         });

TEST_P(Utf16ProfileFileTest, ReadsByTheSameRules) {
    EXPECT_EQ(Speed(File(u"[Glacimo]\r\nSpeed=5\r\n")), "5");
    EXPECT_EQ(Speed(File(u"[gLACIMO]\nPenguins=2\n  speed = '0x4' \n")), "0x4");
    EXPECT_EQ(Speed(File(u"[Other]\nSpeed=5\n")), std::nullopt);
    EXPECT_EQ(Speed(File(u"[Glacimo]\nSpeed=5\0junk\n"s)), "5");
    // Other characters come out as UTF-8; a lone surrogate as the replacement character.
    EXPECT_EQ(Speed(File(u"[Glacimo]\nSpeed=雪 é\n")), "雪 é");
    EXPECT_EQ(Speed(File(u"[Glacimo]\nSpeed=a\xD800z\n")), "a\xEF\xBF\xBDz");
    // Without its mark the same bytes are no UTF-16: 8-bit text with NULs, nothing found.
    EXPECT_EQ(Speed(File(u"[Glacimo]\nSpeed=5\n").substr(2)), std::nullopt);
}

template <class Char>
std::basic_string<Char> Repeat(std::basic_string_view<Char> text, std::size_t times) {
    std::basic_string<Char> repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// The 8-bit interface converts what it reads from a UTF-16 file into its buffer, whole
// characters only; the value comes out no longer than from an 8-bit file.
TEST_P(Utf16ProfileFileTest, CutsLongValuesToTheBufferAfterConverting) {
    // Each expected value is the most whole UTF-8 characters within 2047 bytes: 682 × 3 = 2046 for
    // 雪, 1023 × 2 = 2046 for é, 2 + 1022 × 2 = 2046, and 511 × 4 = 2044 for the penguin, where 512
    // would need 2048.
    const struct {
        std::u16string value;
        std::string expected;
    } cases[] = {
        {std::u16string(3000, u'雪'), Repeat<char>("雪", 682)},
        {std::u16string(3000, u'é'), Repeat<char>("é", 1023)},
        {u"12" + std::u16string(2044, u'é'), "12" + Repeat<char>("é", 1022)},
        // 2000 units, 4000 bytes.
        {Repeat<char16_t>(u"\U0001F427", 1000), Repeat<char>("\U0001F427", 511)},
        {std::u16string(2047, u'0') + u"4", std::string(2047, '0')},
        {u"'" + std::u16string(2046, u'0') + u"4'", std::string(2046, '0') + "4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Speed(File(u"[Glacimo]\nSpeed=" + c.value + u"\n")), c.expected)
            << c.expected.size();
    }
}

TEST_P(Utf16ProfileFileTest, WritesBackInItsByteOrderKeepingEveryOtherUnit) {
    // The lone surrogate reads as the replacement character, yet the write must give it back
    // unchanged along with every other unit.
    const std::u16string before =
        u"; 雪の設定 \xD800\r\n[Glacimo]\r\nSpeed = 4 \r\nName=ペンギン\r\n";
    EXPECT_EQ(SetSpeed(File(before), "-12"),
              File(u"; 雪の設定 \xD800\r\n[Glacimo]\r\nSpeed = -12 \r\nName=ペンギン\r\n"));
    EXPECT_EQ(ProfileFile::WriteValue(File(before), "Glacimo", "Penguins", "2"),
              File(before + u"Penguins=2\r\n"));
    EXPECT_EQ(ProfileFile::WriteValue(File(u"[Other]\nA=1"), "Glacimo", "Speed", "5"),
              File(u"[Other]\nA=1\n[Glacimo]\nSpeed=5\n"));
    EXPECT_EQ(SetSpeed(File(u""), "5"), File(u"[Glacimo]\nSpeed=5\n"));
    EXPECT_EQ(SetSpeed(File(u"[Glacimo]\rSpeed=4\r"), "5"), File(u"[Glacimo]\rSpeed=5\r"));
    // A stray last byte stays the last byte.
    EXPECT_EQ(SetSpeed(File(u"[Glacimo]\nSpeed=4\n") + "\x7F", "5"),
              File(u"[Glacimo]\nSpeed=5\n") + "\x7F");
}

TEST(IntegerTextTest, FormatsPlainDecimal) {
    EXPECT_EQ(FormatProfileInteger(0), "0");
    EXPECT_EQ(FormatProfileInteger(6), "6");
    EXPECT_EQ(FormatProfileInteger(-2), "-2");
    EXPECT_EQ(FormatProfileInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatProfileInteger(INT32_MAX), "2147483647");
}

TEST(IntegerTextTest, ParsesWhatTheValueTextAllows) {
    // Blanks may come before a sign or prefix but a tab may not, and nothing may follow the
    // digits, not even a NUL.
    EXPECT_EQ(ParseProfileInteger("   -7"), -7);
    EXPECT_EQ(ParseProfileInteger("  $10"), 16);
    EXPECT_EQ(ParseProfileInteger("  0x10"), 16);
    EXPECT_EQ(ParseProfileInteger("0x$4"), std::nullopt);
    EXPECT_EQ(ParseProfileInteger("\t4"), std::nullopt);
    EXPECT_EQ(ParseProfileInteger("4 "), std::nullopt);
    EXPECT_EQ(ParseProfileInteger("-0"), 0);
    // Leading zeros never overflow, in decimal or after $, while 100000 nines are out of range
    // with either sign.
    EXPECT_EQ(ParseProfileInteger(std::string(100000, '0') + "42"), 42);
    EXPECT_EQ(ParseProfileInteger("$" + std::string(100000, '0') + "42"), 0x42);
    EXPECT_EQ(ParseProfileInteger(std::string(100000, '9')), std::nullopt);
    EXPECT_EQ(ParseProfileInteger("-" + std::string(100000, '9')), std::nullopt);
    EXPECT_EQ(ParseProfileInteger("4\0"s), std::nullopt);
}

} // namespace
