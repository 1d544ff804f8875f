#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ndis {

// The number of the line a position of a text lies in (1 for the first), counting line feeds.
// Asked for the first time, it counts the line feeds of every block of the text once; each
// answer then counts within one block, so millions of answers cost little whatever their order.
class LineNumbers
{
public:
    LineNumbers() = default;
    explicit LineNumbers(std::string_view text) : content(text) {}

    // 0 for a position outside the text (or null). Throws std::bad_alloc on the first call when
    // memory runs out.
    std::size_t LineOf(const char* at);

private:
    static constexpr std::size_t BlockSize = 4096;

    std::string_view content;
    std::vector<std::size_t> linesBefore; // line feeds before each block
};

} // namespace ndis
