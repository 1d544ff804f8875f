#include "config/line_numbers.h"

#include <algorithm>
#include <functional>

namespace ndis {

std::size_t LineNumbers::LineOf(const char* at)
{
    const char* const begin = content.data();
    const char* const end = begin + content.size();
    if (at == nullptr || std::less<const char*>()(at, begin) || std::less<const char*>()(end, at)) {
        return 0;
    }
    if (linesBefore.empty()) {
        linesBefore.reserve(content.size() / BlockSize + 1);
        std::size_t count = 0;
        for (std::size_t block = 0; block < content.size(); block += BlockSize) {
            linesBefore.push_back(count);
            const char* const from = begin + block;
            count +=
                static_cast<std::size_t>(std::count(from, std::min(from + BlockSize, end), '\n'));
        }
        linesBefore.push_back(count);
    }
    const auto offset = static_cast<std::size_t>(at - begin);
    const char* const blockStart = begin + offset / BlockSize * BlockSize;
    return linesBefore[offset / BlockSize] + 1 +
           static_cast<std::size_t>(std::count(blockStart, at, '\n'));
}

} // namespace ndis
