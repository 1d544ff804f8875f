/*
 * Converts between Windows-1252 and UTF-8 by way of code points. Outward, each byte becomes one
 * code unit, by table for 0x80 to 0x9F and by its own value elsewhere, and is then written as one
 * to three UTF-8 bytes. Inward, each sequence is decoded and checked, then looked up in the same
 * table backwards; the first failure gives up the whole text.
 */
#include "config/cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ndis {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to the C1 control of that number.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Has no four-byte form, so it relies on code points below 0x10000, which the 16-bit code units
// passed to it guarantee. U+00E4 becomes C3 A4 and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; none for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // The caller must pass a position inside the text. On failure the position stays where it was.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Checked before the loop, which would otherwise read past the end of a text cut off inside a
    // sequence.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        return std::nullopt;
    }
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, to refuse a code point written longer than needed: C0 AF yields
    // 0x2F, below the 0x80 that two bytes must reach.
    constexpr std::array<char32_t, 5> smallestOfLength = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallestOfLength[static_cast<std::size_t>(length)] || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

char16_t Cp1252CodeUnit(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlRange[byte - 0x80];
    }
    return byte;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, Cp1252CodeUnit(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<unsigned char> Cp1252FromCodePoint(char32_t codePoint)
{
    // Code points 0x80 to 0x9F are left to the table: U+0081 is found there and gives 0x81, but
    // U+0080 is not, since byte 0x80 stands for U+20AC.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8)
{
    // Most texts are ASCII, which both encodings write alike.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = DecodeUtf8(utf8, pos);
        if (!cp) {
            return std::nullopt;
        }
        const auto byte = Cp1252FromCodePoint(*cp);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace ndis
