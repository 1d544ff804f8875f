#pragma once

#include "config/text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace ndis {

// Hash and equality for names that compare ignoring ASCII case, so that the counts and checks
// over all hosts can use a hash table and stay linear.
struct NameHash
{
    // Eight bytes at a time: every section header of a file is hashed.
    std::size_t operator()(std::string_view name) const
    {
        std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15u;
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ UpperAsciiWord(word)) * 0xBF58476D1CE4E5B9u;
            hash ^= hash >> 31;
        };
        for (; name.size() >= 8; name.remove_prefix(8)) {
            std::uint64_t word;
            std::memcpy(&word, name.data(), sizeof word);
            mix(word);
        }
        if (!name.empty()) {
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < name.size(); ++i) {
                word |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
            }
            mix(word);
        }
        return static_cast<std::size_t>(hash);
    }
};

struct NameEqual
{
    bool operator()(std::string_view a, std::string_view b) const
    {
        return EqualsIgnoringCase(a, b);
    }
};

} // namespace ndis
