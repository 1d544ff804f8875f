#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ndis {

// Names, keywords and display texts compare ignoring the case of the ASCII letters only; bytes
// of 128 and above (letters of the code page such as ä) compare exactly.

inline constexpr char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline constexpr char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-cases the ASCII letters of all eight bytes of a word at once; other bytes stay as they
// are.
inline constexpr std::uint64_t UpperAsciiWord(std::uint64_t word)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const std::uint64_t low7 = word & (0x7F * Ones);
    const std::uint64_t fromA = low7 + (0x80 - 'a') * Ones;       // top bit: at least 'a'
    const std::uint64_t beyondZ = low7 + (0x80 - 'z' - 1) * Ones; // top bit: beyond 'z'
    const std::uint64_t lower = fromA & ~beyondZ & ~word & (0x80 * Ones);
    return word - (lower >> 2);
}

inline constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

inline constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The six blanks of the file format and of every entry field: space, \t, \n, \v, \f, \r.
inline constexpr bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline constexpr std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

inline constexpr std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return TrimTrailingBlanks(text);
}

} // namespace ndis
