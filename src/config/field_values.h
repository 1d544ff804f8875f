#pragma once

// What the field tables share: reading a FieldValue of one kind and the file's rules for texts,
// numbers and addresses.
#include "config/field_table.h"
#include "config/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ndis::field_values {

inline const std::string& TextOf(const FieldValue& value)
{
    static const std::string none;
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : none;
}

inline std::optional<std::int64_t> NumberOf(const FieldValue& value)
{
    const auto* number = std::get_if<std::int64_t>(&value);
    return number ? std::optional(*number) : std::nullopt;
}

inline bool IsTrue(const FieldValue& value)
{
    const auto* boolean = std::get_if<bool>(&value);
    return boolean && *boolean;
}

inline bool IsNull(const FieldValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// "must be a number from 0 to 9".
std::string Range(std::int64_t lowest, std::int64_t highest);

// A number from `lowest` to `highest`, stored by `store`.
template <typename Store>
FieldProblem InRange(const FieldValue& value, std::int64_t lowest, std::int64_t highest,
                     const Store& store)
{
    const std::optional<std::int64_t> number = NumberOf(value);
    if (!number || *number < lowest || *number > highest) {
        return Range(lowest, highest);
    }
    store(*number);
    return std::nullopt;
}

// Four dotted octets from 0 to 255 and nothing else.
std::optional<IpAddress> DottedAddress(std::string_view text);
std::string DottedText(const IpAddress& address);

// An address as dotted text, or null for none (0.0.0.0).
FieldValue AddressValue(const IpAddress& address);
FieldProblem SetAddress(IpAddress& address, const FieldValue& value);

void SetFlag(std::uint16_t& flags, std::uint16_t flag, bool set);

} // namespace ndis::field_values
