#pragma once

#include "config/model.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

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

// One record as the export gives it, a partner with its PPP password: what an edit compares to
// name the members it changed.
nlohmann::ordered_json ExportedPartner(const HostRecord& host);
nlohmann::ordered_json ExportedProfile(const ProfileRecord& profile);
nlohmann::ordered_json ExportedLocal(const SystemSettings& system);

} // namespace ndis
