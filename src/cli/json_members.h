#pragma once

// The members of the JSON view as the import reads them: the rules of each kind of record, and
// its values as the JSON gives them, read with simdjson's on-demand parser.
#include <simdjson.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// How a member's JSON value becomes the value of its option.
enum class MemberKind {
    Text,         // a string
    Number,       // a number
    Boolean,      // yes or no
    NumberOrOff,  // a number, or null for "off"
    NumberOrNone, // a number, or null for "none"
    TextOrNone,   // a string, or null for "none"
    Controllers,  // a list of numbers, joined by commas
    PhoneNumbers, // a list of objects, each an option of its own
    Raw,          // a value stored beyond the dialog, applied after it
};

struct MemberRule
{
    std::string_view name;
    MemberKind kind;
};

inline constexpr MemberRule LocalMembers[] = {
    {"channels", MemberKind::Number},
    {"ip", MemberKind::TextOrNone},
    {"x121", MemberKind::Text},
    {"nui", MemberKind::Text},
    {"ppp_id", MemberKind::Text},
    {"mac", MemberKind::Text},
    {"controllers", MemberKind::Controllers},
    {"mtu", MemberKind::Raw},
    {"load_high", MemberKind::Raw},
};

inline constexpr MemberRule ProfileMembers[] = {
    {"name", MemberKind::Text},
    {"channels", MemberKind::Text},
    {"max_fail", MemberKind::Number},
    {"block_time", MemberKind::Number},
    {"blocking", MemberKind::Boolean},
    {"inactivity", MemberKind::NumberOrOff},
    {"max_time", MemberKind::NumberOrOff},
    {"interval", MemberKind::Raw},
    {"initial_channels", MemberKind::Raw},
    {"min_channels", MemberKind::Raw},
    {"max_channels", MemberKind::Raw},
};

inline constexpr MemberRule PartnerMembers[] = {
    {"name", MemberKind::Text},
    {"ip", MemberKind::Text},
    {"calls", MemberKind::Text},
    {"callback", MemberKind::Boolean},
    {"service", MemberKind::Text},
    {"eaz", MemberKind::NumberOrNone},
    {"profile", MemberKind::Text},
    {"protocol", MemberKind::Text},
    {"speed", MemberKind::Number},
    {"x121", MemberKind::Text},
    {"ppp_id", MemberKind::Text},
    {"ppp_password", MemberKind::Text},
    {"chap", MemberKind::Boolean},
    {"pap", MemberKind::Boolean},
    {"line_id_check", MemberKind::Boolean},
    {"numbers", MemberKind::PhoneNumbers},
};

inline constexpr std::size_t MostMembers = 16;
static_assert(std::size(PartnerMembers) <= MostMembers &&
              std::size(ProfileMembers) <= MostMembers && std::size(LocalMembers) <= MostMembers);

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
};

// The members of one record by their rule, as read, and the items of its lists. One of these
// serves every record of a list, so that its lists keep their memory from record to record.
struct RecordRead
{
    std::array<JsonValue, MostMembers> members;
    std::optional<std::string_view> unknown; // the first member that no rule names
    std::vector<JsonValue> controllers;
    std::vector<NumberRead> numbers;
};

// What the JSON's grammar refuses ends the reading as malformed JSON: simdjson's exceptions
// carry it to the pass that reads the document.
[[noreturn]] void Malformed(simdjson::error_code error);

// A scalar read whole; an object or a list only by its type, left for the caller to read or to
// pass over.
JsonValue ReadValue(simdjson::ondemand::value& value);

// Every member of the record is read, also past one no rule names, so that the refusals keep
// their order: the name first, then a member unknown, then the values in the rules' order. A
// member given twice counts as given last, as in any JSON object.
void ReadRecord(simdjson::ondemand::value& record, std::span<const MemberRule> rules,
                RecordRead& read);

// The member of a rule that `rules` holds.
const JsonValue& Member(const RecordRead& read, std::span<const MemberRule> rules,
                        std::string_view name);

} // namespace ndis
