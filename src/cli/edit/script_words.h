#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The words of one line of an edit script, split as a shell splits them: at blanks, with single
// quotes keeping everything, double quotes keeping all but a backslash before ", \, $ or `, and a
// backslash outside quotes keeping the next character. Nothing is expanded. None when a quote is
// left open or the line ends in a backslash.
std::optional<std::vector<std::string>> ScriptWords(std::string_view line);

} // namespace ndis
