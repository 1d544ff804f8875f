/*
 * Copies text bound for a terminal and replaces control bytes with visible escapes. One path
 * converts the runs between escapes from Windows-1252 to UTF-8; the other copies bytes unchanged
 * and looks one byte ahead for two-byte controls. Neither keeps state between calls.
 */
#include "cli/terminal_text.h"

#include "config/cp1252.h"

#include <cstdio>

namespace ndis {
namespace {

bool IsAsciiControl(unsigned char byte)
{
    return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
}

bool IsUndefinedInCp1252(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

void AppendEscape(std::string& text, unsigned char byte)
{
    // Backslash, x, two digits and the NUL fill it exactly; an unsigned byte never needs a third
    // digit.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    text += escape;
}

} // namespace

std::string TerminalText(std::string_view cp1252)
{
    std::string text;
    text.reserve(cp1252.size());
    std::size_t plain = 0; // where the run of bytes still to convert starts
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1252[i]);
        if (IsAsciiControl(byte) || IsUndefinedInCp1252(byte)) {
            text += Cp1252ToUtf8(cp1252.substr(plain, i - plain));
            AppendEscape(text, byte);
            plain = i + 1;
        }
    }
    // The tail after the last escape; when the final byte was escaped, plain equals the size and
    // this adds nothing.
    text += Cp1252ToUtf8(cp1252.substr(plain));
    return text;
}

std::string TerminalPath(std::string_view path)
{
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // C2 9B is escaped as a pair, while C2 A9 or a C2 ending the path is copied.
        const bool c1 = byte == 0xC2 && i + 1 < path.size() &&
                        static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(path[i + 1]) <= 0x9F;
        if (c1) {
            AppendEscape(text, byte);
            AppendEscape(text, static_cast<unsigned char>(path[++i]));
        } else if (IsAsciiControl(byte)) {
            AppendEscape(text, byte);
        } else {
            text += path[i];
        }
    }
    return text;
}

} // namespace ndis
