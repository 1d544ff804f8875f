/*
 * Runs ScriptWords over a table of lines and checks the words each splits into, covering quotes,
 * backslashes and lines that end too early.
 */
#include "cli/edit/script_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ndis {
namespace {

using Words = std::optional<std::vector<std::string>>;

TEST(ScriptWords, SplitAsAShellSplitsWithoutExpanding)
{
    const struct
    {
        const char* line;
        // No value means the line ends inside a quote or on a lone backslash. That differs from an
        // empty list: blanks alone give no words, while '' "" gives two empty ones.
        Words words;
    } rows[] = {
        {"partner set  Berlin\t--eaz 1", Words({"partner", "set", "Berlin", "--eaz", "1"})},
        {"a 'b c' \"d e\"", Words({"a", "b c", "d e"})},
        {"a'b'\"c\"d", Words({"abcd"})},
        {"'$HOME' \"$HOME\" `x`", Words({"$HOME", "$HOME", "`x`"})},
        {"\"a \\\" \\\\ \\$ \\n\"", Words({"a \" \\ $ \\n"})},
        {"a\\ b \\'c", Words({"a b", "'c"})},
        {"'' \"\"", Words({"", ""})},
        {"'it\\'s", Words({"it\\s"})}, // a backslash keeps nothing inside single quotes
        {"'it\\'s'", std::nullopt},
        {"\"open", std::nullopt},
        {"end\\", std::nullopt},
        {"   ", Words(std::vector<std::string>{})},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ScriptWords(row.line), row.words) << row.line;
    }
}

} // namespace
} // namespace ndis
