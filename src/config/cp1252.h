#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// Conversion between the Windows-1252 bytes of the model and UTF-8, done only at the edges
// (widgets, terminal). The five bytes Windows-1252 leaves undefined pass as the C1 controls
// of the same number, so no byte of a file is ever lost on the way out.
std::string Cp1252ToUtf8(std::string_view bytes);

// The character of a byte, as its one UTF-16 code unit: the code page holds no character beyond
// the first plane.
char16_t Cp1252CodeUnit(unsigned char byte);

// The Windows-1252 byte of a Unicode code point, or none when the code page cannot hold it.
std::optional<unsigned char> Cp1252FromCodePoint(char32_t codePoint);

// The whole UTF-8 text in Windows-1252, or none when a character cannot be held or the text is
// not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace ndis
