#pragma once

// The members of the JSON view as the import reads them: the rules of each kind of record, and
// its values as the JSON gives them, read with simdjson's on-demand parser.
#include "config/field_table.h"

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// A record has at most this many members (static_asserts in json_members.cpp).
inline constexpr std::size_t MostMembers = 16;

// A value as the JSON gives it. Its text (a string unescaped, or a whole number's digits) lies in
// the parser's buffer or in the JSON itself and stays valid while the document is read.
struct JsonValue
{
    enum class Type : std::uint8_t {
        Absent,
        String,
        WholeNumber,
        OtherNumber,
        Boolean,
        Null,
        Object,
        Array
    };
    Type type = Type::Absent;
    bool boolean = false;
    std::string_view text;
};

// One entry of a partner's list of phone numbers, as read.
struct NumberRead
{
    JsonValue::Type type = JsonValue::Type::Object; // of the entry itself
    JsonValue number;
    JsonValue direction;
    std::optional<std::string_view> unknown; // the first member that is neither
    std::optional<std::string_view> twice;   // the first member given twice
};

// The members of one record by their row, as read, and the items of its lists. One of these
// serves every record of a list, so that its lists keep their memory from record to record.
struct RecordRead
{
    std::array<JsonValue, MostMembers> members;
    std::optional<std::string_view> unknown; // the first member that no row names
    std::optional<std::string_view> twice;   // the first member given twice
    std::vector<JsonValue> controllers;
    std::vector<NumberRead> numbers;
};

// What the JSON's grammar refuses ends the reading as malformed JSON: simdjson's exceptions
// carry it to the pass that reads the document.
[[noreturn]] void Malformed(simdjson::error_code error);

// A scalar read whole; an object or a list only by its type, left for the caller to read or to
// pass over.
JsonValue ReadValue(simdjson::ondemand::value& value);

// Every member of the record is read, also past one no row names, so that the refusals keep
// their order: the name first, then a member unknown or given twice, then the values in the
// table's order.
template <typename Record>
void ReadRecord(simdjson::ondemand::value& record, FieldTable<Record> table, RecordRead& read);

} // namespace ndis
