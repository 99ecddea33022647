/*
 * Checks SplitCommandLine on a table of lines: blanks and control characters separate, quotes
 * group and may start mid-argument, and an unclosed quote runs to the end.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> args;
};

TEST(CommandLine, SplitsLikeTheWindowsRunTime) {
    // The fourth literal is split in two so that b is not read into the \x1f escape.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"  a  b  ", {"a", "b"}},
        {"a\t\x01\x1f"
         "b",
         {"a", "b"}},
        {"a \"b c\" d", {"a", "b c", "d"}},
        {"a b\"c d\"e", {"a", "bc de"}},
        {"\"C:\\My Dir\\x.scr\" /s", {"C:\\My Dir\\x.scr", "/s"}},
        {"a \"unterminated b", {"a", "unterminated b"}},
        {"a \"\" b", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
    }
}

} // namespace
