#pragma once

#include <string>
#include <vector>

namespace ndis {

// The program's string table by number (57345 to 57600), in the language of the catalogue
// (resources/catalogue.h). Texts are Windows-1252 bytes. A number the table does not hold
// yields the empty text.
const char* StringText(int id);

// The English source text of that number, whatever the language.
const char* SourceText(int id);

// Every number the table holds, in order.
std::vector<int> StringTableIds();

// printf-style formatting of a table string; the arguments are Windows-1252 bytes like the table.
std::string FormatString(int id, ...);

// printf-style formatting of any format text.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ndis
