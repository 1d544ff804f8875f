#pragma once

#include "cli/refusal.h"
#include "config/file_content.h"
#include "config/model.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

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

// Makes `config` (empty) hold the configuration of the JSON, with the checks of the dialogs,
// record by record in the order local settings, profiles, partners; `previous` is what FILE
// held (or an empty configuration), whose partners lend their PPP passwords to partners of the
// same name that come without one. The first refusal is returned: malformed JSON, an unknown
// member or a wrong type (naming the member) or a value a dialog refuses.
std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, std::istream& input);
// The same, reading the JSON where it lies when the memory past it leaves the parser room.
std::optional<Refusal> ImportJson(const FileContent& json, Configuration& config,
                                  Configuration& previous, std::istream& input);

} // namespace ndis
