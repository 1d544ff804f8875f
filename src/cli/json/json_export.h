#pragma once

#include "config/model.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The JSON view of a whole configuration (format 1): the local settings, the profiles and the
// partners in file order, members named after the edit options, texts in UTF-8. The manual page
// describes it member by member.
inline constexpr int JsonFormat = 1;

// The configuration as one JSON object on one line; PPP passwords only `withSecrets`.
void ExportJson(Configuration& config, bool withSecrets, std::ostream& out);
std::string ExportJson(Configuration& config, bool withSecrets);
// One record as the export writes it, for the commands that show one.
std::string LocalRecordJson(const SystemSettings& system);
std::string ProfileRecordJson(const ProfileRecord& profile);
std::string PartnerRecordJson(const HostRecord& host, bool withSecrets);

// A member of a record as the export writes it: its name and its value's JSON text.
struct ExportedMember
{
    std::string_view name;
    std::string value;
};

// One record's members as the export gives them, a partner with its PPP password: what an edit
// compares to name the members it changed. Texts, not a tree of the JSON: an edit short of memory
// must be able to let them go (a tree's destructor allocates).
std::vector<ExportedMember> ExportedMembers(const HostRecord& host);
std::vector<ExportedMember> ExportedMembers(const ProfileRecord& profile);
std::vector<ExportedMember> ExportedMembers(const SystemSettings& system);

} // namespace ndis
