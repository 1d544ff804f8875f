#include "cli/edit/also_changed.h"

#include "cli/json/json_export.h"
#include "config/cp1252.h"

#include <algorithm>
#include <string_view>

namespace ndis {
namespace {

// The record a `set` edit changes, found before the edit, with the export of its members.
struct EditedRecord
{
    const HostRecord* partner = nullptr;
    const ProfileRecord* profile = nullptr;
    const SystemSettings* local = nullptr;

    bool Found() const { return partner || profile || local; }

    std::vector<ExportedMember> Members() const
    {
        return partner   ? ExportedMembers(*partner)
               : profile ? ExportedMembers(*profile)
                         : ExportedMembers(*local);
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
    const std::vector<ExportedMember> before =
        record.Found() ? record.Members() : std::vector<ExportedMember>();
    if (std::optional<Refusal> refused = ApplyEdit(edits, request)) {
        return refused;
    }
    if (!record.Found()) {
        return std::nullopt;
    }
    const std::vector<ExportedMember> after = record.Members();
    const auto in = [](const std::vector<ExportedMember>& members, std::string_view name) {
        return std::find_if(members.begin(), members.end(),
                            [name](const ExportedMember& member) { return member.name == name; });
    };
    const auto note = [&](std::string_view member) {
        if (!NamedByOption(member, request.options)) {
            alsoChanged.emplace_back(member);
        }
    };
    // In the export's order, then what only the record before showed: a profile shows its
    // stored counts only where they differ from what its fields give.
    for (const ExportedMember& member : after) {
        const auto earlier = in(before, member.name);
        if (earlier == before.end() || earlier->value != member.value) {
            note(member.name);
        }
    }
    for (const ExportedMember& member : before) {
        if (in(after, member.name) == after.end()) {
            note(member.name);
        }
    }
    return std::nullopt;
}

} // namespace ndis
