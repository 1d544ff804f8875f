#include "cli/bounded_line.h"

#include <vector>

namespace ndis {

LineRead ReadBoundedLine(std::istream& in, std::size_t limit, std::string& line)
{
    line.clear();
    if (in.bad()) {
        return LineRead::Failed;
    }
    if (in.eof()) {
        return LineRead::End;
    }
    // getline keeps at most size - 1 bytes and fails when the line goes on.
    std::vector<char> buffer(limit + 1);
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto taken = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
        return LineRead::Failed;
    }
    if (in.fail() && !in.eof()) {
        return LineRead::TooLong;
    }
    if (in.eof() && taken == 0) {
        return LineRead::End;
    }
    // The line break was taken, and counted, unless the source ended first.
    line.assign(buffer.data(), in.eof() ? taken : taken - 1);
    return LineRead::Line;
}

} // namespace ndis
