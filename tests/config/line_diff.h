#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ndis::testing {

// Lines of a CR LF text; a line ending with LF alone keeps nothing of it.
inline std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
    }
    return lines;
}

// Shows control and high bytes, so that a missing CR or a changed letter is visible.
inline std::string Visible(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Empty when the texts are equal, else the lines around the first difference of both.
inline std::string FirstDifference(std::string_view expected, std::string_view actual)
{
    if (expected == actual) {
        return {};
    }
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const std::size_t line = static_cast<std::size_t>(
        std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(from), '\n'));
    auto around = [from](std::string_view text) {
        const std::string_view rest = text.substr(std::min(from, text.size()));
        std::size_t end = 0;
        for (int shownLines = 0; shownLines < 3 && end < rest.size(); ++shownLines) {
            const std::size_t next = rest.find('\n', end);
            end = next == std::string_view::npos ? rest.size() : next + 1;
        }
        return Visible(rest.substr(0, end));
    };
    return "first difference in line " + std::to_string(line + 1) + " (byte " + std::to_string(at) +
           ")\n  expected: " + around(expected) + "\n  actual:   " + around(actual) + "\n";
}

} // namespace ndis::testing
