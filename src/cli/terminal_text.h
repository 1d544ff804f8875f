#pragma once

#include <string>
#include <string_view>

namespace ndis {

// Texts from a file on their way to the user's terminal. Every control character but the line
// break and the tab is shown as a visible escape such as \x1b, so that what a file holds can
// never move the cursor, clear or recolour the terminal.

// Windows-1252 text (names, values, reports) in UTF-8. The five bytes the code page leaves
// undefined would pass as C1 controls, so they are escaped too.
std::string TerminalText(std::string_view cp1252);

// A path as the file system holds it, passed through unconverted; the controls of UTF-8 (C1
// written as two bytes) are escaped byte by byte.
std::string TerminalPath(std::string_view path);

} // namespace ndis
