#pragma once

#include "resources/string_ids.h"
#include "resources/strings.h"

#include <string>
#include <type_traits>

namespace ndis {

// What the program tells the user: the number of the table string a message came from, which
// tells messages apart whatever the language (NoTableText for one worded elsewhere), and its
// text with the placeholders filled.
struct Message
{
    StringId id = NoTableText;
    std::string text;

    friend bool operator==(const Message&, const Message&) = default;
};

// The message of a table string, filled in printf style: Windows-1252 texts as `const char*`,
// numbers as `int`.
template <typename... Arguments> Message FormatMessage(StringId id, Arguments... arguments)
{
    static_assert((std::is_scalar_v<Arguments> && ...), "pass texts as const char*");
    if constexpr (sizeof...(arguments) == 0) {
        // Taken as it stands: a text without placeholders may still hold a "%".
        return {id, StringText(id)};
    } else {
        return {id, FormatString(id, arguments...)};
    }
}

} // namespace ndis
