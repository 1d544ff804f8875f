#pragma once

#include <QString>

#include <cstddef>
#include <string>

namespace ndis {

// The text of a field as the model holds it: its first `limit` characters as Windows-1252
// bytes. The fields refuse every character the code page cannot hold, so typed text always
// converts; text that still would not is read as empty rather than stored half.
std::string FieldBytes(const QString& text, std::size_t limit);

} // namespace ndis
