#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace ndis {

enum class LineRead {
    Line,    // a line, without its line break (a last line may lack one)
    End,     // nothing more to read
    TooLong, // the line goes on past the limit; nothing of it is kept
    Failed,  // the source could not be read (a read error, a folder)
};

// Reads one line of at most `limit` bytes, so that a source without line breaks (/dev/zero, a
// huge file) is refused at the limit rather than filling the memory.
LineRead ReadBoundedLine(std::istream& in, std::size_t limit, std::string& line);

// The most a line of an edit script may hold: a partner's options with every phone number the
// file may hold take well under a tenth of it.
inline constexpr std::size_t ScriptLineLimit = 64 * 1024;

} // namespace ndis
