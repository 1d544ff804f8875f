#include "cli/also_changed.h"

#include "cli/json_config.h"
#include "config/cp1252.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace ndis {
namespace {

using Json = nlohmann::ordered_json;

// The record a `set` edit changes, found before the edit, with the export of its values.
struct EditedRecord
{
    const HostRecord* partner = nullptr;
    const ProfileRecord* profile = nullptr;
    const SystemSettings* local = nullptr;

    Json Exported() const
    {
        return partner   ? ExportedPartner(*partner)
               : profile ? ExportedProfile(*profile)
               : local   ? ExportedLocal(*local)
                         : Json();
    }
};

EditedRecord FindEdited(RecordEdits& edits, Configuration& config, const EditRequest& request)
{
    EditedRecord record;
    if (request.command == "partner set") {
        HostRecord* partner = nullptr;
        if (!edits.FindPartner(request.name, partner)) {
            record.partner = partner;
        }
    } else if (request.command == "profile set") {
        const ProfileLookup found =
            FindProfile(config, Utf8ToCp1252(request.name).value_or(std::string()));
        if (const auto* profile = std::get_if<ProfileRecord*>(&found)) {
            record.profile = *profile;
        }
    } else if (request.command == "local set") {
        record.local = &config.system;
    }
    return record;
}

// Whether an option of the edit names the member: by its own name, the password by the file
// it comes from, the numbers by their additions and deletions, a profile's stored counts by
// its channels.
bool NamedByOption(std::string_view member, const EditOptions& options)
{
    return std::any_of(options.begin(), options.end(), [member](const EditOption& option) {
        const std::string_view name = option.name;
        if (name == member) {
            return true;
        }
        if (name == "ppp_password_file") {
            return member == "ppp_password";
        }
        if (name == "add_number" || name == "delete_number") {
            return member == "numbers";
        }
        return name == "channels" && (member == "interval" || member.ends_with("_channels"));
    });
}

} // namespace

std::optional<Refusal> ApplyEditNamingChanges(RecordEdits& edits, Configuration& config,
                                              const EditRequest& request,
                                              std::vector<std::string>& alsoChanged)
{
    alsoChanged.clear();
    const EditedRecord record = FindEdited(edits, config, request);
    const Json before = record.Exported();
    if (std::optional<Refusal> refused = ApplyEdit(edits, request)) {
        return refused;
    }
    if (before.is_null()) {
        return std::nullopt;
    }
    const Json after = record.Exported();
    // The members of both, in the export's order: a profile shows its stored counts only where
    // they differ from what its fields give.
    Json members = after;
    members.update(before);
    for (const auto& item : members.items()) {
        const std::string& member = item.key();
        const bool same = before.contains(member) == after.contains(member) &&
                          (!before.contains(member) || before[member] == after[member]);
        if (!same && !NamedByOption(member, request.options)) {
            alsoChanged.push_back(member);
        }
    }
    return std::nullopt;
}

} // namespace ndis
