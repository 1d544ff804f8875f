#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ndis {

// One field of a record as the edit options name it ("ppp-id") and its values as they take
// them ("yes", "none", "out:0301234"); a partner's numbers are one field of several values.
struct RecordField
{
    std::string name;
    std::vector<std::string> values; // UTF-8, as the record's JSON holds its texts
};

// The fields of a record from its JSON as the export writes it, in its order.
std::vector<RecordField> FieldsOf(const nlohmann::ordered_json& record);

// The field that an option's name or a JSON member's names ("ppp-id", "ppp_id", "numbers"); null
// for none.
const RecordField* FindField(const std::vector<RecordField>& fields, std::string name);

} // namespace ndis
