#include "cli/json/json_members.h"

namespace ndis {

namespace ondemand = simdjson::ondemand;

void Malformed(simdjson::error_code error)
{
    throw simdjson::simdjson_error(error);
}

namespace {

std::string_view WithoutTrailingBlanks(std::string_view token)
{
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\r' ||
                              token.back() == '\n')) {
        token.remove_suffix(1);
    }
    return token;
}

// Whether a token is one number as JSON writes it: the on-demand parser reads "01" as a number
// and what follows it without a separator as part of it.
bool IsJsonNumber(std::string_view token)
{
    const auto digits = [&token] {
        const std::size_t count = token.find_first_not_of("0123456789");
        const std::size_t taken = count == std::string_view::npos ? token.size() : count;
        token.remove_prefix(taken);
        return taken;
    };
    if (token.starts_with('-')) {
        token.remove_prefix(1);
    }
    const bool leadingZero = token.starts_with('0');
    const std::size_t whole = digits();
    if (whole == 0 || (leadingZero && whole > 1)) {
        return false;
    }
    if (token.starts_with('.')) {
        token.remove_prefix(1);
        if (digits() == 0) {
            return false;
        }
    }
    if (token.starts_with('e') || token.starts_with('E')) {
        token.remove_prefix(1);
        if (token.starts_with('+') || token.starts_with('-')) {
            token.remove_prefix(1);
        }
        if (digits() == 0) {
            return false;
        }
    }
    return token.empty();
}

// A misspelt true, false or null reads as a value of that type whose getter fails.
simdjson::error_code AtomError(ondemand::value& value)
{
    const std::string_view token = value.raw_json_token();
    return token.starts_with('t')   ? simdjson::T_ATOM_ERROR
           : token.starts_with('f') ? simdjson::F_ATOM_ERROR
                                    : simdjson::N_ATOM_ERROR;
}

} // namespace

JsonValue ReadValue(ondemand::value& value)
{
    JsonValue read;
    switch (ondemand::json_type(value.type())) {
    case ondemand::json_type::string: {
        read.type = JsonValue::Type::String;
        // A string without escapes is its own text, taken where it lies (the first look at the
        // whole text has checked its UTF-8 and that it holds no control character); only one with
        // escapes is copied out unescaped.
        const std::string_view token = WithoutTrailingBlanks(value.raw_json_token());
        if (token.size() >= 2 && token.back() == '"' &&
            token.find('\\') == std::string_view::npos) {
            read.text = token.substr(1, token.size() - 2);
            [[maybe_unused]] const ondemand::raw_json_string passed = value.get_raw_json_string();
        } else {
            read.text = value.get_string();
        }
        break;
    }
    case ondemand::json_type::number: {
        read.text = WithoutTrailingBlanks(value.raw_json_token());
        read.type = JsonValue::Type::WholeNumber;
        if (std::int64_t whole = 0; value.get_int64().get(whole) == simdjson::SUCCESS) {
            break;
        }
        // A number no 64 bits hold: a fraction, an exponent, or too many digits (which its option
        // refuses by their value); or none at all ("01", "-").
        ondemand::number_type type{};
        if (!IsJsonNumber(read.text) || value.get_number_type().get(type)) {
            Malformed(simdjson::NUMBER_ERROR);
        }
        std::uint64_t large = 0;
        if (type == ondemand::number_type::floating_point_number) {
            read.type = JsonValue::Type::OtherNumber;
        } else if (value.get_uint64().get(large) == simdjson::NUMBER_ERROR) {
            Malformed(simdjson::NUMBER_ERROR);
        }
        break;
    }
    case ondemand::json_type::boolean:
        read.type = JsonValue::Type::Boolean;
        if (value.get_bool().get(read.boolean)) {
            Malformed(AtomError(value));
        }
        break;
    case ondemand::json_type::null: {
        read.type = JsonValue::Type::Null;
        bool null = false;
        if (value.is_null().get(null) || !null) {
            Malformed(AtomError(value));
        }
        break;
    }
    case ondemand::json_type::object:
        read.type = JsonValue::Type::Object;
        break;
    case ondemand::json_type::array:
        read.type = JsonValue::Type::Array;
        break;
    }
    return read;
}

namespace {

void ReadControllers(ondemand::value& list, std::vector<JsonValue>& items)
{
    items.clear();
    for (ondemand::value item : list.get_array()) {
        items.push_back(ReadValue(item));
    }
}

// The row a member's key names, or null; `unknown` gets the key then. The key is compared as
// the JSON writes it, which for a name without escapes is the name itself, starting at the row
// `expected` (an export gives the members in the table's order); only a key that matches none is
// unescaped, as it may be a name written with escapes.
template <typename Record>
const FieldRow<Record>* RowOfKey(ondemand::field& field, FieldTable<Record> table,
                                 std::size_t expected, std::optional<std::string_view>& unknown)
{
    const ondemand::raw_json_string key = field.key();
    for (std::size_t i = 0, at = expected; i < table.size(); ++i, ++at) {
        const FieldRow<Record>& row = table[at < table.size() ? at : at - table.size()];
        if (key.unsafe_is_equal(row.name)) {
            return &row;
        }
    }
    const std::string_view unescaped = field.unescaped_key();
    const FieldRow<Record>* row = FieldNamed(table, unescaped);
    if (!row && !unknown) {
        unknown = unescaped;
    }
    return row;
}

// Marks the member of `index` read; `twice` gets its name when it was read before.
void MarkRead(std::uint32_t& seen, std::size_t index, std::string_view name,
              std::optional<std::string_view>& twice)
{
    const std::uint32_t bit = std::uint32_t{1} << index;
    if ((seen & bit) && !twice) {
        twice = name;
    }
    seen |= bit;
}

void ReadPhoneNumbers(ondemand::value& list, std::vector<NumberRead>& numbers)
{
    numbers.clear();
    for (ondemand::value item : list.get_array()) {
        NumberRead& entry = numbers.emplace_back();
        entry.type = ReadValue(item).type;
        if (entry.type != JsonValue::Type::Object) {
            continue;
        }
        const FieldTable<PhoneNumberEntry> table = PhoneNumberFields();
        std::uint32_t seen = 0;
        for (ondemand::field field : item.get_object()) {
            if (const auto* row = RowOfKey(field, table, 0, entry.unknown)) {
                const auto index = static_cast<std::size_t>(row - table.data());
                MarkRead(seen, index, row->name, entry.twice);
                ondemand::value value = field.value();
                (index == 0 ? entry.number : entry.direction) = ReadValue(value);
            }
        }
    }
}

} // namespace

template <typename Record>
void ReadRecord(ondemand::value& record, FieldTable<Record> table, RecordRead& read)
{
    read.members.fill({});
    read.unknown.reset();
    read.twice.reset();
    std::uint32_t seen = 0;
    std::size_t expected = 0;
    for (ondemand::field field : record.get_object()) {
        const FieldRow<Record>* row = RowOfKey(field, table, expected, read.unknown);
        if (!row) {
            continue; // passed over unread
        }
        const auto index = static_cast<std::size_t>(row - table.data());
        MarkRead(seen, index, row->name, read.twice);
        expected = index + 1;
        ondemand::value value = field.value();
        JsonValue& member = read.members[index];
        member = ReadValue(value);
        if (member.type == JsonValue::Type::Array && row->kind == FieldKind::NumberList) {
            ReadControllers(value, read.controllers);
        } else if (member.type == JsonValue::Type::Array && row->kind == FieldKind::Records) {
            ReadPhoneNumbers(value, read.numbers);
        }
    }
}

template void ReadRecord<HostRecord>(ondemand::value&, FieldTable<HostRecord>, RecordRead&);
template void ReadRecord<ProfileRecord>(ondemand::value&, FieldTable<ProfileRecord>, RecordRead&);
template void ReadRecord<SystemSettings>(ondemand::value&, FieldTable<SystemSettings>, RecordRead&);

} // namespace ndis
