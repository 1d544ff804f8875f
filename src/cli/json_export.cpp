#include "cli/json_config.h"
#include "config/cp1252.h"
#include "config/partner_rules.h"
#include "config/profile_rules.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace ndis {
namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(std::string_view cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

Json IpOf(const IpAddress& address)
{
    if (address.IsZero()) {
        return nullptr;
    }
    return std::to_string(address.octets[0]) + "." + std::to_string(address.octets[1]) + "." +
           std::to_string(address.octets[2]) + "." + std::to_string(address.octets[3]);
}

Json LocalJson(const SystemSettings& system)
{
    Json controllers = Json::array();
    for (int i = 0; i < 16; ++i) {
        if (system.controllerMask & (1u << i)) {
            controllers.push_back(i);
        }
    }
    return {{"channels", system.numChannel},
            {"ip", IpOf(system.ipAddress)},
            {"x121", Utf8(system.x121Address)},
            {"nui", Utf8(system.nui)},
            {"ppp_id", Utf8(system.pppId)},
            {"mac", Utf8(system.macAddress)},
            {"controllers", controllers},
            {"mtu", system.mtu != 0 ? Json(system.mtu) : Json(nullptr)},
            {"load_high", (system.flags & SysLoadHigh) != 0}};
}

// What the dialog shows, then the stored channel values it would not store as they are. Counts
// its fields would refuse (dynamic from 0, say, which files hold) are shown as the nearest they
// take, so that the import of the export stores the record as it stands.
Json ProfileJson(const ProfileRecord& profile)
{
    ProfileEntries shown = ProfileEntriesOf(&profile);
    shown.staticCount = std::clamp(shown.staticCount, 1, ProfileChannelCeiling);
    shown.dynamicFrom = std::clamp(shown.dynamicFrom, 1, ProfileChannelCeiling - 1);
    shown.dynamicUpTo = std::clamp(shown.dynamicUpTo, shown.dynamicFrom + 1, ProfileChannelCeiling);
    Json object = {
        {"name", Utf8(profile.name)},
        {"channels",
         shown.dynamic ? std::to_string(shown.dynamicFrom) + "-" + std::to_string(shown.dynamicUpTo)
                       : std::to_string(shown.staticCount)},
        {"max_fail", profile.maxFail},
        {"block_time", profile.blockTime},
        {"blocking", !shown.blockingDisabled},
        {"inactivity", shown.inactivityTimeoutEnabled ? Json(profile.minTime) : Json(nullptr)},
        {"max_time", shown.maxConnectionTimeEnabled ? Json(profile.maxTime) : Json(nullptr)},
    };
    Configuration scratch;
    ProfileRecord stored = profile;
    CommitProfile(scratch, &stored, shown);
    const std::pair<const char*, std::uint16_t> raw[] = {{"interval", profile.interval},
                                                         {"initial_channels", profile.initConn},
                                                         {"min_channels", profile.minConn},
                                                         {"max_channels", profile.maxConn}};
    const std::uint16_t committed[] = {stored.interval, stored.initConn, stored.minConn,
                                       stored.maxConn};
    for (std::size_t i = 0; i < std::size(raw); ++i) {
        if (raw[i].second != committed[i]) {
            object[raw[i].first] = raw[i].second;
        }
    }
    return object;
}

// One JSON object written member by member into a text, for the partners: a file may hold a
// hundred thousand of them, and the library's tree would cost an allocation for every value.
// Texts are UTF-8 and escaped as JSON requires.
class ObjectWriter
{
public:
    explicit ObjectWriter(std::string& target) : text(target) { text += '{'; }
    ~ObjectWriter() { text += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    void Text(std::string_view key, std::string_view cp1252)
    {
        Key(key);
        Quoted(Utf8(cp1252));
    }
    void Number(std::string_view key, long value)
    {
        Key(key);
        text += std::to_string(value);
    }
    void Boolean(std::string_view key, bool value)
    {
        Key(key);
        text += value ? "true" : "false";
    }
    // A value written already: null, or an object or list of its own.
    void Json(std::string_view key, std::string_view json)
    {
        Key(key);
        text += json;
    }

private:
    void Key(std::string_view key)
    {
        text += first ? "\"" : ",\"";
        first = false;
        text.append(key).append("\":");
    }

    void Quoted(std::string_view utf8)
    {
        text += '"';
        for (const char c : utf8) {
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

    std::string& text;
    bool first = true;
};

// Null for an entry of neither direction, which the save leaves out but counts.
std::string_view Direction(std::uint8_t direction)
{
    const bool in = (direction & DirIncoming) != 0;
    const bool out = (direction & DirOutgoing) != 0;
    return in && out ? "\"both\"" : in ? "\"in\"" : out ? "\"out\"" : "null";
}

// The directions as stored; null for a partner of neither, which the dialog would show with
// both.
std::string_view Calls(std::uint16_t flags)
{
    return Direction(static_cast<std::uint8_t>(((flags & HostIn) ? DirIncoming : 0) |
                                               ((flags & HostOut) ? DirOutgoing : 0)));
}

void AppendPartner(const HostRecord& host, bool withSecrets, std::string& text)
{
    const PartnerEntries shown = PartnerEntriesOf(&host);
    const int protocol = FindProtocol(host.protocol);
    const bool ppp =
        protocol >= 0 && (ProtocolTable[static_cast<std::size_t>(protocol)].flags & ProtoPpp) != 0;
    ObjectWriter object(text);
    object.Text("name", host.name);
    if (host.ipAddress.IsZero()) {
        object.Json("ip", "null");
    } else {
        object.Text("ip", IpOf(host.ipAddress).get<std::string>());
    }
    object.Json("calls", Calls(host.flags));
    object.Boolean("callback", (host.flags & HostCallBack) != 0);
    object.Text("service",
                std::to_string(shown.serviceIndicator) + "/" + std::to_string(shown.addInfo));
    if (shown.localTelno) {
        object.Number("eaz", *shown.localTelno);
    } else {
        object.Json("eaz", "null");
    }
    object.Text("profile", host.profile);
    // The keyword as the file writes it; the X.75 row stands in for one the table lacks.
    object.Text("protocol",
                protocol >= 0 ? std::string_view(host.protocol) : ProtocolTable[0].keyword);
    object.Number("speed", shown.lineSpeed56k ? 56 : 64);
    object.Text("x121", shown.x121Address);
    object.Text("ppp_id", shown.pppId);
    if (withSecrets) {
        object.Text("ppp_password", shown.pppPassword);
    }
    object.Boolean("chap", shown.chap);
    object.Boolean("pap", shown.pap);
    object.Boolean("line_id_check", ppp ? (host.flags & HostInsecure) == 0 : !shown.noLineIdCheck);
    std::string numbers = "[";
    for (const PhoneNumberEntry& entry : host.phoneNumbers) {
        if (numbers.size() > 1) {
            numbers += ',';
        }
        ObjectWriter number(numbers);
        number.Text("number", entry.number);
        number.Json("direction", Direction(entry.direction));
    }
    numbers += ']';
    object.Json("numbers", numbers);
}

} // namespace

nlohmann::ordered_json ExportedPartner(const HostRecord& host)
{
    std::string text;
    AppendPartner(host, true, text);
    return Json::parse(text);
}

nlohmann::ordered_json ExportedProfile(const ProfileRecord& profile)
{
    return ProfileJson(profile);
}

nlohmann::ordered_json ExportedLocal(const SystemSettings& system)
{
    return LocalJson(system);
}

void ExportJson(Configuration& config, bool withSecrets, std::ostream& out)
{
    // Record by record, so that a hundred thousand partners never stand in memory as one tree.
    out << "{\"format\":" << JsonFormat << ",\"local\":" << LocalJson(config.system).dump()
        << ",\"profiles\":[";
    const char* separator = "";
    for (const ProfileRecord& profile : config.profiles) {
        out << separator << ProfileJson(profile).dump();
        separator = ",";
    }
    out << "],\"partners\":[";
    std::string partner;
    separator = "";
    for (const HostRecord& host : config.hosts) {
        partner.clear();
        AppendPartner(host, withSecrets, partner);
        out << separator << partner;
        separator = ",";
    }
    out << "]}";
}

std::string LocalRecordJson(const SystemSettings& system)
{
    return LocalJson(system).dump();
}

std::string ProfileRecordJson(const ProfileRecord& profile)
{
    return ProfileJson(profile).dump();
}

std::string PartnerRecordJson(const HostRecord& host, bool withSecrets)
{
    std::string text;
    AppendPartner(host, withSecrets, text);
    return text;
}

std::string ExportJson(Configuration& config, bool withSecrets)
{
    std::ostringstream out;
    ExportJson(config, withSecrets, out);
    return out.str();
}

} // namespace ndis
