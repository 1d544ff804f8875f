#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// The one place where the model's bytes meet Qt's text. It sits with the platform seams, the
// lowest layer that speaks Qt, since message boxes and file dialogs need it as much as windows.

// Windows-1252 bytes (the model's texts, the string table) as text.
QString FromCp1252(std::string_view bytes);
// One of the program's English texts in the user's language (resources/catalogue.h), as text.
QString TranslatedText(std::string_view english);
// The text as Windows-1252 bytes, or none when it holds a character the code page cannot hold.
std::optional<std::string> ToCp1252(const QString& text);
// The text as Windows-1252 bytes for a message, with '?' for each character the code page
// cannot hold (a path may have any).
std::string ToCp1252ForMessage(const QString& text);

// A path as the file system holds it (bytes in the locale's encoding) and back.
QString FromFileSystem(std::string_view path);
std::string ToFileSystem(const QString& path);

} // namespace ndis
