#pragma once

#include "config/text.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace ndis {

// Hash and equality for names that compare ignoring ASCII case, so that the counts and checks
// over all hosts can use a hash table and stay linear.
struct NameHash
{
    std::size_t operator()(std::string_view name) const
    {
        std::size_t hash = 14695981039346656037u; // FNV-1a
        for (const char c : name) {
            hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211u;
        }
        return hash;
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
