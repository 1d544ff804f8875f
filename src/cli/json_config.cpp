#include "cli/json_config.h"

#include "cli/record_edits.h"
#include "config/cp1252.h"
#include "config/local_settings_rules.h"
#include "config/partner_rules.h"
#include "config/profile_rules.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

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

// What the dialog shows, then the stored channel values it would not store as they are.
Json ProfileJson(const ProfileRecord& profile)
{
    const ProfileEntries shown = ProfileEntriesOf(&profile);
    Json object = {
        {"name", Utf8(profile.name)},
        {"channels", shown.dynamic ? std::to_string(shown.dynamicFrom) + "-" +
                                         std::to_string(shown.dynamicUpTo)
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
    const std::pair<const char*, std::uint16_t> raw[] = {
        {"interval", profile.interval},     {"initial_channels", profile.initConn},
        {"min_channels", profile.minConn}, {"max_channels", profile.maxConn}};
    const std::uint16_t committed[] = {stored.interval, stored.initConn, stored.minConn,
                                       stored.maxConn};
    for (std::size_t i = 0; i < std::size(raw); ++i) {
        if (raw[i].second != committed[i]) {
            object[raw[i].first] = raw[i].second;
        }
    }
    return object;
}

// Null for an entry of neither direction, which the save leaves out but counts.
Json Direction(std::uint8_t direction)
{
    const bool in = (direction & DirIncoming) != 0;
    const bool out = (direction & DirOutgoing) != 0;
    return in && out ? Json("both") : in ? Json("in") : out ? Json("out") : Json(nullptr);
}

// The directions as stored; null for a partner of neither, which the dialog would show with
// both.
Json Calls(std::uint16_t flags)
{
    return Direction(static_cast<std::uint8_t>(((flags & HostIn) ? DirIncoming : 0) |
                                               ((flags & HostOut) ? DirOutgoing : 0)));
}

Json PartnerJson(const HostRecord& host, bool withSecrets)
{
    const PartnerEntries shown = PartnerEntriesOf(&host);
    const int protocol = FindProtocol(host.protocol);
    // The keyword as the file writes it; the X.75 row stands in for one the table lacks.
    const std::string keyword =
        protocol >= 0 ? std::string(std::string_view(host.protocol))
                      : std::string(ProtocolTable[0].keyword);
    Json numbers = Json::array();
    for (const PhoneNumberEntry& entry : host.phoneNumbers) {
        numbers.push_back(
            {{"number", Utf8(entry.number)}, {"direction", Direction(entry.direction)}});
    }
    const bool ppp = protocol >= 0 &&
                     (ProtocolTable[static_cast<std::size_t>(protocol)].flags & ProtoPpp) != 0;
    Json object = {
        {"name", Utf8(host.name)},
        {"ip", IpOf(host.ipAddress)},
        {"calls", Calls(host.flags)},
        {"callback", (host.flags & HostCallBack) != 0},
        {"service", std::to_string(shown.serviceIndicator) + "/" + std::to_string(shown.addInfo)},
        {"eaz", shown.localTelno ? Json(*shown.localTelno) : Json(nullptr)},
        {"profile", Utf8(host.profile)},
        {"protocol", keyword},
        {"speed", shown.lineSpeed56k ? 56 : 64},
        {"x121", Utf8(shown.x121Address)},
        {"ppp_id", Utf8(shown.pppId)},
    };
    if (withSecrets) {
        object["ppp_password"] = Utf8(shown.pppPassword);
    }
    object["chap"] = shown.chap;
    object["pap"] = shown.pap;
    object["line_id_check"] = ppp ? (host.flags & HostInsecure) == 0 : !shown.noLineIdCheck;
    object["numbers"] = numbers;
    return object;
}

// --- import -----------------------------------------------------------------------------------

// How a member's JSON value becomes the value of its option.
enum class Kind {
    Text,       // a string
    Number,     // a number
    Boolean,    // yes or no
    NumberOrOff,  // a number, or null for "off"
    NumberOrNone, // a number, or null for "none"
    TextOrNone,   // a string, or null for "none"
    Controllers,  // a list of numbers, joined by commas
    Raw,          // a number stored beyond the dialog, applied after it
};

struct MemberRule
{
    std::string_view name;
    Kind kind;
};

constexpr MemberRule LocalMembers[] = {
    {"channels", Kind::Number}, {"ip", Kind::TextOrNone},       {"x121", Kind::Text},
    {"nui", Kind::Text},        {"ppp_id", Kind::Text},         {"mac", Kind::Text},
    {"controllers", Kind::Controllers}, {"mtu", Kind::Raw},     {"load_high", Kind::Raw},
};

constexpr MemberRule ProfileMembers[] = {
    {"name", Kind::Text},          {"channels", Kind::Text},      {"max_fail", Kind::Number},
    {"block_time", Kind::Number},  {"blocking", Kind::Boolean},   {"inactivity", Kind::NumberOrOff},
    {"max_time", Kind::NumberOrOff}, {"interval", Kind::Raw},     {"initial_channels", Kind::Raw},
    {"min_channels", Kind::Raw},   {"max_channels", Kind::Raw},
};

constexpr MemberRule PartnerMembers[] = {
    {"name", Kind::Text},       {"ip", Kind::Text},          {"calls", Kind::Text},
    {"callback", Kind::Boolean}, {"service", Kind::Text},    {"eaz", Kind::NumberOrNone},
    {"profile", Kind::Text},    {"protocol", Kind::Text},    {"speed", Kind::Number},
    {"x121", Kind::Text},       {"ppp_id", Kind::Text},      {"ppp_password", Kind::Text},
    {"chap", Kind::Boolean},    {"pap", Kind::Boolean},      {"line_id_check", Kind::Boolean},
    {"numbers", Kind::Raw},
};

Refusal MemberRefusal(const std::string& where, const std::string& text)
{
    const std::size_t dot = where.rfind('.');
    return {0, where + ": " + text, dot == std::string::npos ? where : where.substr(dot + 1)};
}

const MemberRule* FindRule(std::span<const MemberRule> rules, std::string_view name)
{
    for (const MemberRule& rule : rules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// The option value of a member, or why the member is refused.
std::variant<std::string, Refusal> OptionValueOf(const Json& value, Kind kind,
                                                 const std::string& where)
{
    const auto number = [&]() -> std::variant<std::string, Refusal> {
        if (!value.is_number_integer()) {
            return MemberRefusal(where, "must be a whole number");
        }
        return std::to_string(value.get<long long>());
    };
    switch (kind) {
    case Kind::Text: {
        if (!value.is_string()) {
            return MemberRefusal(where, "must be a string");
        }
        return value.get<std::string>();
    }
    case Kind::Number:
        return number();
    case Kind::Boolean:
        if (!value.is_boolean()) {
            return MemberRefusal(where, "must be true or false");
        }
        return std::string(value.get<bool>() ? "yes" : "no");
    case Kind::NumberOrOff:
    case Kind::NumberOrNone:
        if (value.is_null()) {
            return std::string(kind == Kind::NumberOrOff ? "off" : "none");
        }
        if (!value.is_number_integer()) {
            return MemberRefusal(where, "must be a whole number or null");
        }
        return number();
    case Kind::TextOrNone:
        if (value.is_null()) {
            return std::string("none");
        }
        if (!value.is_string()) {
            return MemberRefusal(where, "must be a string or null");
        }
        return value.get<std::string>();
    case Kind::Controllers: {
        if (!value.is_array()) {
            return MemberRefusal(where, "must be a list of controller numbers");
        }
        std::string list;
        for (const Json& item : value) {
            if (!item.is_number_integer()) {
                return MemberRefusal(where, "must be a list of controller numbers");
            }
            list += (list.empty() ? "" : ",") + std::to_string(item.get<long long>());
        }
        return list;
    }
    case Kind::Raw:
        break;
    }
    return MemberRefusal(where, "cannot be read");
}

// A record's members as edit options, in the order of the rules; `raw` gets the members stored
// beyond the dialog.
std::variant<EditOptions, Refusal> RecordOptions(const Json& record, std::span<const MemberRule> rules,
                                                 const std::string& where, std::map<std::string, const Json*>& raw)
{
    if (!record.is_object()) {
        return MemberRefusal(where, "must be an object");
    }
    for (auto item = record.begin(); item != record.end(); ++item) {
        if (!FindRule(rules, item.key())) {
            return MemberRefusal(where + "." + item.key(), "is no member of it");
        }
    }
    EditOptions options;
    for (const MemberRule& rule : rules) {
        const auto found = record.find(std::string(rule.name));
        if (found == record.end() || rule.name == "name") {
            continue;
        }
        const std::string member = where + "." + std::string(rule.name);
        if (rule.kind == Kind::Raw) {
            raw[std::string(rule.name)] = &*found;
            continue;
        }
        auto value = OptionValueOf(*found, rule.kind, member);
        if (auto* refusal = std::get_if<Refusal>(&value)) {
            return std::move(*refusal);
        }
        options.push_back({std::string(rule.name), std::get<std::string>(std::move(value))});
    }
    return options;
}

std::optional<Refusal> RawNumber(const std::map<std::string, const Json*>& raw,
                                 const std::string& name, const std::string& where, int highest,
                                 const std::function<void(int)>& store)
{
    const auto found = raw.find(name);
    if (found == raw.end() || found->second->is_null()) {
        return std::nullopt;
    }
    const Json& value = *found->second;
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > highest) {
        return MemberRefusal(where + "." + name,
                             "must be a whole number from 0 to " + std::to_string(highest));
    }
    store(static_cast<int>(value.get<long long>()));
    return std::nullopt;
}

// Prefixes a refusal of the record's edit with the record.
Refusal InRecord(Refusal refusal, const std::string& where, std::string_view name)
{
    refusal.text = where + (name.empty() ? "" : " (" + Utf8ToCp1252(name).value_or("?") + ")") +
                   ": " + refusal.text;
    refusal.usage = false;
    return refusal;
}

std::optional<Refusal> NameOf(const Json& record, const std::string& where, std::string& name)
{
    const auto found = record.find("name");
    if (found == record.end() || !found->is_string()) {
        return MemberRefusal(where + ".name", "must be given as a string");
    }
    name = found->get<std::string>();
    return std::nullopt;
}

std::optional<Refusal> ImportLocal(const Json& local, RecordEdits& edits, Configuration& config)
{
    std::map<std::string, const Json*> raw;
    auto options = RecordOptions(local, LocalMembers, "local", raw);
    if (auto* refusal = std::get_if<Refusal>(&options)) {
        return std::move(*refusal);
    }
    // The boxes of controllers this machine does not offer keep what the file says.
    if (const auto found = local.find("controllers"); found != local.end() && found->is_array()) {
        std::uint16_t mask = 0;
        for (const Json& item : *found) {
            if (item.is_number_integer() && item.get<long long>() >= 0 && item.get<long long>() < 16) {
                mask = static_cast<std::uint16_t>(mask | (1u << item.get<long long>()));
            }
        }
        config.system.controllerMask = mask;
    }
    if (auto refused = edits.LocalSet(std::get<EditOptions>(options))) {
        return InRecord(std::move(*refused), "local", "");
    }
    if (auto refused = RawNumber(raw, "mtu", "local", 65535, [&](int value) {
            config.system.mtu = static_cast<std::uint16_t>(value);
        })) {
        return refused;
    }
    if (const auto found = raw.find("load_high"); found != raw.end()) {
        if (!found->second->is_boolean()) {
            return MemberRefusal("local.load_high", "must be true or false");
        }
        config.system.flags = static_cast<std::uint16_t>(
            found->second->get<bool>() ? config.system.flags | SysLoadHigh
                                       : config.system.flags & ~SysLoadHigh);
    }
    return std::nullopt;
}

std::optional<Refusal> ImportProfile(const Json& record, const std::string& where,
                                     RecordEdits& edits, Configuration& config)
{
    std::string name;
    if (auto refused = NameOf(record, where, name)) {
        return refused;
    }
    std::map<std::string, const Json*> raw;
    auto options = RecordOptions(record, ProfileMembers, where, raw);
    if (auto* refusal = std::get_if<Refusal>(&options)) {
        return std::move(*refusal);
    }
    // The default profile is there without a record: it is changed rather than added.
    const bool isDefault = EqualsIgnoringCase(TrimBlanks(name), DefaultProfileName) &&
                           !HasDefaultProfileRecord(config);
    EditOptions edit = std::get<EditOptions>(std::move(options));
    if (isDefault) {
        edit.insert(edit.begin(), {"name", name});
    }
    auto refused = isDefault ? edits.ProfileSet(name, edit) : edits.ProfileAdd(name, edit);
    if (refused) {
        return InRecord(std::move(*refused), where, name);
    }
    ProfileRecord& profile = isDefault ? *std::get<ProfileRecord*>(FindProfile(config, DefaultProfileName))
                                       : config.profiles.back();
    const std::pair<const char*, std::function<void(int)>> stored[] = {
        {"interval", [&](int v) { profile.interval = static_cast<std::uint16_t>(v); }},
        {"initial_channels", [&](int v) { profile.initConn = static_cast<std::uint8_t>(v); }},
        {"min_channels", [&](int v) { profile.minConn = static_cast<std::uint8_t>(v); }},
        {"max_channels", [&](int v) { profile.maxConn = static_cast<std::uint8_t>(v); }},
    };
    for (const auto& [member, store] : stored) {
        const int highest = std::string_view(member) == "interval" ? 65535 : 255;
        if (auto bad = RawNumber(raw, member, where, highest, store)) {
            return bad;
        }
    }
    // Without blocking the dialog stores no values; a file may hold a block time all the same.
    if (profile.maxFail == 0) {
        if (const auto found = record.find("block_time"); found != record.end()) {
            profile.blockTime = static_cast<std::uint16_t>(found->get<long long>());
        }
    }
    return std::nullopt;
}

std::optional<Refusal> NumberOptions(const Json& numbers, const std::string& where,
                                     EditOptions& options)
{
    if (!numbers.is_array()) {
        return MemberRefusal(where, "must be a list of phone numbers");
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Json& entry = numbers[i];
        const std::string member = where + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return MemberRefusal(member, "must be an object");
        }
        for (auto item = entry.begin(); item != entry.end(); ++item) {
            if (item.key() != "number" && item.key() != "direction") {
                return MemberRefusal(member + "." + item.key(), "is no member of it");
            }
        }
        const auto number = entry.find("number");
        if (number == entry.end() || !number->is_string()) {
            return MemberRefusal(member + ".number", "must be given as a string");
        }
        std::string prefix;
        if (const auto direction = entry.find("direction"); direction != entry.end()) {
            if (!direction->is_string() || (*direction != "in" && *direction != "out" &&
                                            *direction != "both")) {
                return MemberRefusal(member + ".direction", "must be \"in\", \"out\" or \"both\"");
            }
            prefix = *direction == "both" ? "" : direction->get<std::string>() + ":";
        }
        options.push_back({"add_number", prefix + number->get<std::string>()});
    }
    return std::nullopt;
}

std::optional<Refusal> ImportPartner(const Json& record, const std::string& where,
                                     RecordEdits& edits, Configuration& config,
                                     Configuration& previous)
{
    std::string name;
    if (auto refused = NameOf(record, where, name)) {
        return refused;
    }
    std::map<std::string, const Json*> raw;
    auto parsed = RecordOptions(record, PartnerMembers, where, raw);
    if (auto* refusal = std::get_if<Refusal>(&parsed)) {
        return std::move(*refusal);
    }
    EditOptions options = std::get<EditOptions>(std::move(parsed));
    // The speed goes first, so that a protocol named by its display text is found at it.
    std::stable_partition(options.begin(), options.end(),
                          [](const EditOption& option) { return option.name == "speed"; });
    if (const auto numbers = raw.find("numbers"); numbers != raw.end()) {
        if (auto refused = NumberOptions(*numbers->second, where + ".numbers", options)) {
            return refused;
        }
    }
    const bool passwordGiven = record.contains("ppp_password");
    if (!passwordGiven) {
        const std::optional<std::string> cp1252 = Utf8ToCp1252(name);
        if (const HostRecord* before = cp1252 ? FindHostByName(previous, TrimBlanks(*cp1252)) : nullptr) {
            options.push_back({"ppp_password", Utf8(before->pppPassword)});
        }
    }
    if (auto refused = edits.PartnerAdd(name, options)) {
        return InRecord(std::move(*refused), where, name);
    }
    // The file's protocol keyword keeps the letter case it was written in.
    HostRecord& host = config.hosts.back();
    if (const auto protocol = record.find("protocol"); protocol != record.end()) {
        const std::optional<std::string> keyword = Utf8ToCp1252(protocol->get<std::string>());
        if (keyword && EqualsIgnoringCase(*keyword, host.protocol)) {
            host.protocol = *keyword;
        }
    }
    return std::nullopt;
}

template <typename Import>
std::optional<Refusal> ImportList(const Json& root, const char* member, const Import& import)
{
    const auto found = root.find(member);
    if (found == root.end()) {
        return std::nullopt;
    }
    if (!found->is_array()) {
        return MemberRefusal(member, "must be a list");
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (auto refused = import((*found)[i], std::string(member) + "[" + std::to_string(i) + "]")) {
            return refused;
        }
    }
    return std::nullopt;
}

} // namespace

std::string ExportJson(Configuration& config, bool withSecrets)
{
    Json profiles = Json::array();
    for (const ProfileRecord& profile : config.profiles) {
        profiles.push_back(ProfileJson(profile));
    }
    Json partners = Json::array();
    for (const HostRecord& host : config.hosts) {
        partners.push_back(PartnerJson(host, withSecrets));
    }
    const Json root = {{"format", JsonFormat},
                       {"local", LocalJson(config.system)},
                       {"profiles", std::move(profiles)},
                       {"partners", std::move(partners)}};
    return root.dump();
}

std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, std::istream& input)
{
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Refusal{0, std::string("malformed JSON: ") + error.what(), ""};
    }
    if (!root.is_object()) {
        return Refusal{0, "the JSON must be one object", ""};
    }
    for (auto item = root.begin(); item != root.end(); ++item) {
        const std::string& key = item.key();
        if (key != "format" && key != "local" && key != "profiles" && key != "partners") {
            return MemberRefusal(key, "is no member of the configuration");
        }
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer() || *format != JsonFormat) {
        return MemberRefusal("format", "must be 1");
    }
    ResetSystemSettings(config.system);
    RecordEdits edits(config, input);
    if (const auto local = root.find("local"); local != root.end()) {
        if (auto refused = ImportLocal(*local, edits, config)) {
            return refused;
        }
    }
    if (auto refused = ImportList(root, "profiles", [&](const Json& record, const std::string& where) {
            return ImportProfile(record, where, edits, config);
        })) {
        return refused;
    }
    return ImportList(root, "partners", [&](const Json& record, const std::string& where) {
        return ImportPartner(record, where, edits, config, previous);
    });
}

} // namespace ndis
