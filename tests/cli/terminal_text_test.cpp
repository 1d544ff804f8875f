/*
 * Runs one table of byte strings through TerminalText and TerminalPath and compares both results
 * with the row's expectations. The table is instantiated as one named test per row, so a failure
 * names its case. The two results part ways at bytes above 0x7f: text is converted from
 * Windows-1252 to UTF-8, while a path keeps such bytes unless they form a UTF-8 encoded C1
 * control.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ndis {
namespace {

struct EscapeCase
{
    const char* name;
    std::string bytes;
    std::string text; // by TerminalText
    std::string path; // by TerminalPath
};

// gtest finds this overload by argument-dependent lookup and prints the name instead of dumping
// the row's contents.
void PrintTo(const EscapeCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class TerminalEscapes : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(TerminalEscapes, ShowControlsAsVisibleEscapes)
{
    EXPECT_EQ(TerminalText(GetParam().bytes), GetParam().text);
    EXPECT_EQ(TerminalPath(GetParam().bytes), GetParam().path);
}

using namespace std::string_literals;

// The s suffix keeps what follows the embedded NUL, where a plain literal would end. Literals are
// split before 2J because \x9b would otherwise take the 2 as a further hex digit.
const EscapeCase EscapeCases[] = {
    {"PlainText", "Host Berlin", "Host Berlin", "Host Berlin"},
    {"LineBreakAndTabStay", "a\tb\nc", "a\tb\nc", "a\tb\nc"},
    {"EscapeSequence", "\x1b[2J\x1b]0;owned\a", "\\x1b[2J\\x1b]0;owned\\x07",
     "\\x1b[2J\\x1b]0;owned\\x07"},
    {"CarriageReturnAndBackspace", "ok\r\bX", "ok\\x0d\\x08X", "ok\\x0d\\x08X"},
    {"NulAndDelete", "a\0b\x7f"s, "a\\x00b\\x7f", "a\\x00b\\x7f"},
    {"BackslashStays", "C:\\NET", "C:\\NET", "C:\\NET"},
    // In Windows-1252 0x9b is a letter, while 0x9d would reach the terminal as a C1 control.
    {"UndefinedCodePageBytes", "\x9b\x9d\x81", "\xe2\x80\xba\\x9d\\x81", "\x9b\x9d\x81"},
    {"Utf8C1ControlsInAPath",
     "/tmp/\xc2\x9b"
     "2J\xc3\xbc",
     "/tmp/\xc3\x82\xe2\x80\xba"
     "2J\xc3\x83\xc2\xbc",
     "/tmp/\\xc2\\x9b2J\xc3\xbc"},
    {"LettersOfTheCodePage", "M\xfcnchen \x80", "M\xc3\xbcnchen \xe2\x82\xac", "M\xfcnchen \x80"},
};

INSTANTIATE_TEST_SUITE_P(Cli, TerminalEscapes, testing::ValuesIn(EscapeCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
