// The export: each record's members as its field table gives them, written member by member
// into a text: a file may hold a hundred thousand partners, and a tree of the JSON would cost an
// allocation for every value.
#include "cli/json/json_export.h"

#include "config/cp1252.h"
#include "config/field_table.h"

#include <cstdio>
#include <sstream>

namespace ndis {
namespace {

// A text in UTF-8, escaped as JSON requires.
void AppendQuoted(std::string_view cp1252, std::string& text)
{
    text += '"';
    for (const char c : Cp1252ToUtf8(cp1252)) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            text += escape;
        } else {
            text += c;
        }
    }
    text += '"';
}

void AppendValue(const FieldValue& value, std::string& text)
{
    if (const auto* string = std::get_if<std::string>(&value)) {
        AppendQuoted(*string, text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        text += std::to_string(*number);
    } else if (const auto* boolean = std::get_if<bool>(&value)) {
        text += *boolean ? "true" : "false";
    } else if (const auto* list = std::get_if<std::vector<std::int64_t>>(&value)) {
        text += '[';
        for (std::size_t i = 0; i < list->size(); ++i) {
            text.append(i == 0 ? "" : ",").append(std::to_string((*list)[i]));
        }
        text += ']';
    } else {
        text += "null";
    }
}

template <typename Record>
void AppendRecord(const Record& record, FieldTable<Record> table, bool withSecrets,
                  std::string& text);

// The rows of records of their own: a partner's phone numbers.
void AppendList(const HostRecord& host, std::string& text)
{
    text += '[';
    for (const PhoneNumberEntry& entry : host.phoneNumbers) {
        if (text.back() != '[') {
            text += ',';
        }
        AppendRecord(entry, PhoneNumberFields(), false, text);
    }
    text += ']';
}

template <typename Record>
void AppendMember(const Record& record, const FieldRow<Record>& row, std::string& text)
{
    if constexpr (std::is_same_v<Record, HostRecord>) {
        if (row.kind == FieldKind::Records) {
            AppendList(record, text);
            return;
        }
    }
    AppendValue(row.get(record), text);
}

template <typename Record>
void AppendRecord(const Record& record, FieldTable<Record> table, bool withSecrets,
                  std::string& text)
{
    text += '{';
    bool first = true;
    for (const FieldRow<Record>& row : table) {
        if ((row.secret && !withSecrets) || (row.shown && !row.shown(record))) {
            continue;
        }
        text.append(first ? "\"" : ",\"").append(row.name).append("\":");
        first = false;
        AppendMember(record, row, text);
    }
    text += '}';
}

template <typename Record>
std::vector<ExportedMember> MembersOf(const Record& record, FieldTable<Record> table)
{
    std::vector<ExportedMember> members;
    for (const FieldRow<Record>& row : table) {
        if (!row.shown || row.shown(record)) {
            std::string value;
            AppendMember(record, row, value);
            members.push_back({row.name, std::move(value)});
        }
    }
    return members;
}

} // namespace

std::vector<ExportedMember> ExportedMembers(const HostRecord& host)
{
    return MembersOf(host, PartnerFields());
}

std::vector<ExportedMember> ExportedMembers(const ProfileRecord& profile)
{
    return MembersOf(profile, ProfileFields());
}

std::vector<ExportedMember> ExportedMembers(const SystemSettings& system)
{
    return MembersOf(system, LocalFields());
}

void ExportJson(Configuration& config, bool withSecrets, std::ostream& out)
{
    // Record by record, so that a hundred thousand partners never stand in memory at once.
    std::string text;
    AppendRecord(config.system, LocalFields(), withSecrets, text);
    out << "{\"format\":" << JsonFormat << ",\"local\":" << text << ",\"profiles\":[";
    const char* separator = "";
    for (const ProfileRecord& profile : config.profiles) {
        text.clear();
        AppendRecord(profile, ProfileFields(), withSecrets, text);
        out << separator << text;
        separator = ",";
    }
    out << "],\"partners\":[";
    separator = "";
    for (const HostRecord& host : config.hosts) {
        text.clear();
        AppendRecord(host, PartnerFields(), withSecrets, text);
        out << separator << text;
        separator = ",";
    }
    out << "]}";
}

std::string LocalRecordJson(const SystemSettings& system)
{
    std::string text;
    AppendRecord(system, LocalFields(), false, text);
    return text;
}

std::string ProfileRecordJson(const ProfileRecord& profile)
{
    std::string text;
    AppendRecord(profile, ProfileFields(), false, text);
    return text;
}

std::string PartnerRecordJson(const HostRecord& host, bool withSecrets)
{
    std::string text;
    AppendRecord(host, PartnerFields(), withSecrets, text);
    return text;
}

std::string ExportJson(Configuration& config, bool withSecrets)
{
    std::ostringstream out;
    ExportJson(config, withSecrets, out);
    return out.str();
}

} // namespace ndis
