#include "cli/record_fields.h"

#include <algorithm>

namespace ndis {
namespace {

using Json = nlohmann::ordered_json;

std::string OptionName(std::string member)
{
    std::replace(member.begin(), member.end(), '_', '-');
    return member;
}

// A number as --add-number takes it: a prefix for one direction, none for both. The file can
// hold a number of neither direction, which no option gives.
std::string NumberWord(const Json& entry)
{
    const std::string number = entry.value("number", "");
    const Json& direction = entry["direction"];
    if (direction.is_null()) {
        return number + " (neither direction)";
    }
    const std::string way = direction.get<std::string>();
    return way == "both" ? number : way + ":" + number;
}

std::string ListWord(const Json& list)
{
    std::string text;
    for (const Json& item : list) {
        text += (text.empty() ? "" : ",") + item.dump();
    }
    return text;
}

// A value as its option takes it. Times that can be off say so; every other missing value is
// none, as --ip none and --eaz none give it.
std::string ValueWord(const std::string& member, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::boolean:
        return value.get<bool>() ? "yes" : "no";
    case Json::value_t::null:
        return member == "inactivity" || member == "max_time" ? "off" : "none";
    case Json::value_t::array:
        return ListWord(value);
    default:
        return value.dump();
    }
}

} // namespace

std::vector<RecordField> FieldsOf(const Json& record)
{
    std::vector<RecordField> fields;
    for (const auto& [member, value] : record.items()) {
        if (member == "numbers") {
            RecordField numbers{"number", {}};
            for (const Json& entry : value) {
                numbers.values.push_back(NumberWord(entry));
            }
            fields.push_back(std::move(numbers));
        } else {
            fields.push_back({OptionName(member), {ValueWord(member, value)}});
        }
    }
    return fields;
}

const RecordField* FindField(const std::vector<RecordField>& fields, std::string name)
{
    name = OptionName(std::move(name));
    if (name == "numbers") {
        name = "number";
    }
    for (const RecordField& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace ndis
