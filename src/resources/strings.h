#pragma once

#include "resources/string_ids.h"

#include <string>
#include <vector>

namespace ndis {

// The program's string table by number (57345 to 57600), in the language of the catalogue
// (resources/catalogue.h). Texts are Windows-1252 bytes. A number the table does not hold
// yields the empty text.
const char* StringText(StringId id);

// The English source text of that number, whatever the language.
const char* SourceText(StringId id);

// Every number the table holds, in order.
std::vector<StringId> StringTableIds();

// printf-style formatting of a table string; the arguments are Windows-1252 bytes like the table.
// The number comes as an int, since va_start may not take an enum; FormatMessage
// (resources/message.h) takes it typed.
std::string FormatString(int id, ...);

// printf-style formatting of any format text.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ndis
