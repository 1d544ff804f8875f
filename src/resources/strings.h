#pragma once

#include <string>

namespace ndis {

// The program's string table by number (57345 to 57600). Texts are Windows-1252 bytes.
// A number the table does not hold yields the empty text.
const char* StringText(int id);

// printf-style formatting of a table string; the arguments are Windows-1252 bytes like the table.
std::string FormatString(int id, ...);

// printf-style formatting of any format text.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ndis
