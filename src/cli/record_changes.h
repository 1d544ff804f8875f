#pragma once

#include "cli/record_fields.h"
#include "config/model.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace ndis {

// The records of a configuration as the options name their fields, noted before an edit so
// that a dry run can say, a line a record, what the edit would change. Records are told apart
// by where they are kept, which an edit never moves.
class RecordSnapshot
{
public:
    explicit RecordSnapshot(const Configuration& config);

    // "would change partner Köln: ip 192.168.10.3 → 10.0.0.1", "would add profile Night",
    // "would delete partner Bonn", in the order of the file; UTF-8 for the terminal. A password
    // is said to change, never shown.
    std::vector<std::string> Changes(const Configuration& after) const;

private:
    struct Noted
    {
        std::string name;
        std::vector<RecordField> fields;
    };

    std::vector<RecordField> local;
    std::unordered_map<const ProfileRecord*, Noted> profiles;
    std::unordered_map<const HostRecord*, Noted> partners;
    std::vector<const ProfileRecord*> profileOrder;
    std::vector<const HostRecord*> partnerOrder;
};

} // namespace ndis
