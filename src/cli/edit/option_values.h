#pragma once

#include "cli/refusal.h"
#include "config/ip_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ndis {

// The values of the edit options, read as the dialogs' fields would take them. A value a field
// would not admit is refused with a message that says what the option takes.

// The result of reading one option value: the value, or why it was refused.
template <typename T> using OptionValue = std::variant<T, Refusal>;

// Stores the value into `into`; or leaves it and gives the refusal.
template <typename T> std::optional<Refusal> Take(OptionValue<T> value, T& into)
{
    if (auto* refusal = std::get_if<Refusal>(&value)) {
        return std::move(*refusal);
    }
    into = std::get<T>(std::move(value));
    return std::nullopt;
}

// The refusal of a value that is not what the option takes ("--eaz takes 0-9 or none").
Refusal BadValue(std::string_view field, std::string_view value, std::string_view takes);

OptionValue<bool> YesNo(std::string_view field, std::string_view value);

// A whole decimal number from `lowest` to `highest`.
OptionValue<std::int32_t> Number(std::string_view field, std::string_view value,
                                 std::int32_t lowest, std::int32_t highest);

// A number from `lowest` to `highest`, or `off` (and then none).
OptionValue<std::optional<std::int32_t>> NumberOrOff(std::string_view field, std::string_view value,
                                                     std::int32_t lowest, std::int32_t highest,
                                                     std::string_view off);

// Four dotted octets as the four octet fields hold them (each 0 to 255); `none` empties them
// where `noneAllowed`.
OptionValue<OctetEntries> Octets(std::string_view field, std::string_view value, bool noneAllowed);

// A UTF-8 text in Windows-1252 as a field of `capacity` characters takes it: each character must
// be one the code page holds, no control character, none of `refused`, and, when `only` is
// given, one of `only`.
OptionValue<std::string> FieldText(std::string_view field, std::string_view value,
                                   std::size_t capacity, std::string_view refused = {},
                                   std::string_view only = {});

// The option or member name of a field as a user types it on the command line: "--ppp-id".
std::string OptionName(std::string_view field);

} // namespace ndis
