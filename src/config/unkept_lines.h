#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// A line of a configuration file that a save does not write back: a comment, a stray line, a
// keyword its section does not know or holds already, or a line of a section that is not read
// (an unknown one, or a second [System] or section of the same text, which takes the first one's
// values).
struct UnkeptLine
{
    std::size_t number; // 1 for the first line
    std::string text;   // without its line end, in Windows-1252
};

struct UnkeptLines
{
    std::vector<UnkeptLine> lines;
};

// The lines of `content` a save does not keep, in file order. Blank lines are not counted: the
// save writes its own.
UnkeptLines FindUnkeptLines(std::string_view content);

// How many lines FindUnkeptLines would give, without holding them: what an edit tells it drops.
std::size_t CountUnkeptLines(std::string_view content);

} // namespace ndis
