/*
 * Tells what a batch of edits would change, as lines of text for the terminal. The RecordSnapshot
 * constructor turns the local settings, profiles and partners into fields by way of their exported
 * JSON, and Changes later does the same to the edited configuration and compares the two. Records
 * are matched by their address in memory, so the snapshot must be taken before the edits, and
 * Changes given the same configuration, edited in place.
 */
#include "cli/edit/record_changes.h"

#include "cli/cli_text.h"
#include "cli/json/json_export.h"
#include "cli/terminal_text.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>

namespace ndis {
namespace {

using Json = nlohmann::ordered_json;

std::vector<RecordField> Fields(const std::string& json)
{
    return FieldsOf(Json::parse(json));
}

// One empty string reads "(none)" as well, the same as no values at all.
std::string Joined(const std::vector<std::string>& values)
{
    std::string text;
    for (const std::string& value : values) {
        text += (text.empty() ? "" : ", ") + value;
    }
    return text.empty() ? "(none)" : text;
}

// "ip 192.168.10.3 → 10.0.0.1, eaz 1 → 2" for the fields whose values differ.
std::string FieldChanges(const std::vector<RecordField>& before,
                         const std::vector<RecordField>& after)
{
    std::string text;
    for (const RecordField& field : after) {
        const RecordField* old = FindField(before, field.name);
        if (old && old->values == field.values) {
            continue;
        }
        text += text.empty() ? "" : ", ";
        // Stops before the values are added, so that neither the old password nor the new one is
        // printed.
        if (field.name == "ppp-password") {
            text += "ppp-password changed";
            continue;
        }
        text += field.name + " " + Joined(old ? old->values : std::vector<std::string>{}) +
                " \u2192 " + Joined(field.values);
    }
    return TerminalPath(text);
}

// Whole sentences, so that a language words each its own way.
std::string Line(std::string_view verb, std::string_view kind, const std::string& name)
{
    // A verb other than "add" and "delete" reads as a change, and a kind other than "partner" as a
    // profile. Each translated sentence needs its one %s for the name.
    const bool partner = kind == "partner";
    const char* format =
        verb == "add"
            ? (partner ? CliText("would add partner %s") : CliText("would add profile %s"))
        : verb == "delete"
            ? (partner ? CliText("would delete partner %s") : CliText("would delete profile %s"))
            : (partner ? CliText("would change partner %s") : CliText("would change profile %s"));
    return FormatText(format, TerminalPath(name).c_str());
}

} // namespace

RecordSnapshot::RecordSnapshot(const Configuration& config)
    : local(Fields(LocalRecordJson(config.system)))
{
    for (const ProfileRecord& profile : config.profiles) {
        std::vector<RecordField> fields = Fields(ProfileRecordJson(profile));
        // The name is the first value of the first field, so the exported JSON must begin with it.
        // Braces are evaluated left to right: the name is copied before the fields are moved away.
        profiles[&profile] = {fields.front().values.front(), std::move(fields)};
        // Deletions are reported in this order, which the map lookup by address does not give.
        profileOrder.push_back(&profile);
    }
    for (const HostRecord& host : config.hosts) {
        std::vector<RecordField> fields = Fields(PartnerRecordJson(host, true));
        partners[&host] = {fields.front().values.front(), std::move(fields)};
        partnerOrder.push_back(&host);
    }
}

std::vector<std::string> RecordSnapshot::Changes(const Configuration& after) const
{
    std::vector<std::string> lines;
    const std::string localChanges = FieldChanges(local, Fields(LocalRecordJson(after.system)));
    if (!localChanges.empty()) {
        lines.push_back(CliText("would change the local settings: ") + localChanges);
    }
    // Each kind: the records kept that changed and those added, in the new order, then those
    // no longer there, in the old one.
    const auto compare = [&](const auto& records, const auto& noted, const auto& order,
                             std::string_view kind, const auto& json) {
        // With A, B and C noted, and B changed, C and a new D there now, the lines are: change B,
        // add D, delete A.
        std::unordered_map<const void*, bool> kept;
        for (const auto& record : records) {
            const std::vector<RecordField> fields = Fields(json(record));
            const auto found = noted.find(&record);
            if (found == noted.end()) {
                lines.push_back(Line("add", kind, fields.front().values.front()));
                continue;
            }
            kept[&record] = true;
            const std::string changes = FieldChanges(found->second.fields, fields);
            if (!changes.empty()) {
                // A renamed record keeps its address, so it is a change under its old name and not
                // a deletion and an addition.
                lines.push_back(Line("change", kind, found->second.name) + ": " + changes);
            }
        }
        for (const auto* record : order) {
            // The record may no longer exist, so its pointer serves only as a key and the name
            // comes from the snapshot.
            if (!kept.contains(record)) {
                lines.push_back(Line("delete", kind, noted.at(record).name));
            }
        }
    };
    compare(after.profiles, profiles, profileOrder, "profile",
            [](const ProfileRecord& profile) { return ProfileRecordJson(profile); });
    compare(after.hosts, partners, partnerOrder, "partner",
            [](const HostRecord& host) { return PartnerRecordJson(host, true); });
    return lines;
}

} // namespace ndis
