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

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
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

// What the dialog shows, then the stored channel values it would not store as they are.
Json ProfileJson(const ProfileRecord& profile)
{
    const ProfileEntries shown = ProfileEntriesOf(&profile);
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

// --- import -----------------------------------------------------------------------------------

using Parsed = nlohmann::ordered_json;

// How a member's JSON value becomes the value of its option.
enum class Kind {
    Text,         // a string
    Number,       // a number
    Boolean,      // yes or no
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
    {"channels", Kind::Number},
    {"ip", Kind::TextOrNone},
    {"x121", Kind::Text},
    {"nui", Kind::Text},
    {"ppp_id", Kind::Text},
    {"mac", Kind::Text},
    {"controllers", Kind::Controllers},
    {"mtu", Kind::Raw},
    {"load_high", Kind::Raw},
};

constexpr MemberRule ProfileMembers[] = {
    {"name", Kind::Text},
    {"channels", Kind::Text},
    {"max_fail", Kind::Number},
    {"block_time", Kind::Number},
    {"blocking", Kind::Boolean},
    {"inactivity", Kind::NumberOrOff},
    {"max_time", Kind::NumberOrOff},
    {"interval", Kind::Raw},
    {"initial_channels", Kind::Raw},
    {"min_channels", Kind::Raw},
    {"max_channels", Kind::Raw},
};

constexpr MemberRule PartnerMembers[] = {
    {"name", Kind::Text},        {"ip", Kind::Text},       {"calls", Kind::Text},
    {"callback", Kind::Boolean}, {"service", Kind::Text},  {"eaz", Kind::NumberOrNone},
    {"profile", Kind::Text},     {"protocol", Kind::Text}, {"speed", Kind::Number},
    {"x121", Kind::Text},        {"ppp_id", Kind::Text},   {"ppp_password", Kind::Text},
    {"chap", Kind::Boolean},     {"pap", Kind::Boolean},   {"line_id_check", Kind::Boolean},
    {"numbers", Kind::Raw},
};

// RecordOptions holds the members of a record by rule.
static_assert(std::size(PartnerMembers) <= 32 && std::size(ProfileMembers) <= 32 &&
              std::size(LocalMembers) <= 32);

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
std::variant<std::string, Refusal> OptionValueOf(const Parsed& value, Kind kind,
                                                 const std::string& record, std::string_view name)
{
    // Named only when refused: this runs for every member of every record.
    const auto where = [&] { return record + "." + std::string(name); };
    const auto number = [&]() -> std::variant<std::string, Refusal> {
        if (!value.is_number_integer()) {
            return MemberRefusal(where(), "must be a whole number");
        }
        return value.dump(); // every digit, for the option to refuse what its field would
    };
    switch (kind) {
    case Kind::Text: {
        if (!value.is_string()) {
            return MemberRefusal(where(), "must be a string");
        }
        return value.get<std::string>();
    }
    case Kind::Number:
        return number();
    case Kind::Boolean:
        if (!value.is_boolean()) {
            return MemberRefusal(where(), "must be true or false");
        }
        return std::string(value.get<bool>() ? "yes" : "no");
    case Kind::NumberOrOff:
    case Kind::NumberOrNone:
        if (value.is_null()) {
            return std::string(kind == Kind::NumberOrOff ? "off" : "none");
        }
        if (!value.is_number_integer()) {
            return MemberRefusal(where(), "must be a whole number or null");
        }
        return number();
    case Kind::TextOrNone:
        if (value.is_null()) {
            return std::string("none");
        }
        if (!value.is_string()) {
            return MemberRefusal(where(), "must be a string or null");
        }
        return value.get<std::string>();
    case Kind::Controllers: {
        if (!value.is_array()) {
            return MemberRefusal(where(), "must be a list of controller numbers");
        }
        std::string list;
        for (const Parsed& item : value) {
            if (!item.is_number_integer()) {
                return MemberRefusal(where(), "must be a list of controller numbers");
            }
            list += (list.empty() ? "" : ",") + item.dump();
        }
        return list;
    }
    case Kind::Raw:
        break;
    }
    return MemberRefusal(where(), "cannot be read");
}

// A record's members as edit options, in the order of the rules; `raw` gets the members stored
// beyond the dialog.
std::variant<EditOptions, Refusal> RecordOptions(const Parsed& record,
                                                 std::span<const MemberRule> rules,
                                                 const std::string& where,
                                                 std::map<std::string, const Parsed*>& raw)
{
    if (!record.is_object()) {
        return MemberRefusal(where, "must be an object");
    }
    // The members by their rule, found in one pass; then taken in the rules' order.
    std::array<const Parsed*, 32> members{};
    for (auto item = record.begin(); item != record.end(); ++item) {
        const MemberRule* rule = FindRule(rules, item.key());
        if (!rule) {
            return MemberRefusal(where + "." + item.key(), "is no member of it");
        }
        members[static_cast<std::size_t>(rule - rules.data())] = &item.value();
    }
    EditOptions options;
    options.reserve(rules.size() + 1); // and a password a partner may keep
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const MemberRule& rule = rules[i];
        const Parsed* found = members[i];
        if (!found || rule.name == "name") {
            continue;
        }
        if (rule.kind == Kind::Raw) {
            raw[std::string(rule.name)] = found;
            continue;
        }
        auto value = OptionValueOf(*found, rule.kind, where, rule.name);
        if (auto* refusal = std::get_if<Refusal>(&value)) {
            return std::move(*refusal);
        }
        options.push_back({std::string(rule.name), std::get<std::string>(std::move(value))});
    }
    return options;
}

std::optional<Refusal> RawNumber(const std::map<std::string, const Parsed*>& raw,
                                 const std::string& name, const std::string& where, int highest,
                                 const std::function<void(int)>& store)
{
    const auto found = raw.find(name);
    if (found == raw.end() || found->second->is_null()) {
        return std::nullopt;
    }
    const Parsed& value = *found->second;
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

std::optional<Refusal> NameOf(const Parsed& record, const std::string& where, std::string& name)
{
    const auto found = record.find("name");
    if (found == record.end() || !found->is_string()) {
        return MemberRefusal(where + ".name", "must be given as a string");
    }
    name = found->get<std::string>();
    return std::nullopt;
}

std::optional<Refusal> ImportLocal(const Parsed& local, RecordEdits& edits, Configuration& config)
{
    std::map<std::string, const Parsed*> raw;
    auto options = RecordOptions(local, LocalMembers, "local", raw);
    if (auto* refusal = std::get_if<Refusal>(&options)) {
        return std::move(*refusal);
    }
    // The boxes of controllers this machine does not offer keep what the file says.
    if (const auto found = local.find("controllers"); found != local.end() && found->is_array()) {
        std::uint16_t mask = 0;
        for (const Parsed& item : *found) {
            if (item.is_number_integer() && item.get<long long>() >= 0 &&
                item.get<long long>() < 16) {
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
        config.system.flags = static_cast<std::uint16_t>(found->second->get<bool>()
                                                             ? config.system.flags | SysLoadHigh
                                                             : config.system.flags & ~SysLoadHigh);
    }
    return std::nullopt;
}

std::optional<Refusal> ImportProfile(const Parsed& record, const std::string& where,
                                     RecordEdits& edits, Configuration& config)
{
    std::string name;
    if (auto refused = NameOf(record, where, name)) {
        return refused;
    }
    std::map<std::string, const Parsed*> raw;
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
    ProfileRecord& profile =
        isDefault ? *std::get<ProfileRecord*>(FindProfile(config, DefaultProfileName))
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

std::optional<Refusal> NumberOptions(const Parsed& numbers, const std::string& where,
                                     EditOptions& options)
{
    if (!numbers.is_array()) {
        return MemberRefusal(where, "must be a list of phone numbers");
    }
    options.reserve(options.size() + numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Parsed& entry = numbers[i];
        // Named only when refused, as the members of a record are.
        const auto member = [&] { return where + "[" + std::to_string(i) + "]"; };
        if (!entry.is_object()) {
            return MemberRefusal(member(), "must be an object");
        }
        for (auto item = entry.begin(); item != entry.end(); ++item) {
            const std::string_view key = item.key();
            if (key != "number" && key != "direction") {
                return MemberRefusal(member() + "." + item.key(), "is no member of it");
            }
        }
        const auto number = entry.find("number");
        if (number == entry.end() || !number->is_string()) {
            return MemberRefusal(member() + ".number", "must be given as a string");
        }
        std::string_view prefix;
        if (const auto direction = entry.find("direction"); direction != entry.end()) {
            const std::string* name = direction->get_ptr<const std::string*>();
            if (!name || (*name != "in" && *name != "out" && *name != "both")) {
                return MemberRefusal(member() + ".direction",
                                     "must be \"in\", \"out\" or \"both\"");
            }
            prefix = *name == "in" ? "in:" : *name == "out" ? "out:" : "";
        }
        options.push_back(
            {"add_number", std::string(prefix).append(number->get_ref<const std::string&>())});
    }
    return std::nullopt;
}

// Where a read of the saved file puts a number: the reader takes the outgoing numbers, then the
// incoming, then those of both directions, each group in the order the file gives.
int ReadGroup(std::uint8_t direction)
{
    const bool in = (direction & DirIncoming) != 0;
    const bool out = (direction & DirOutgoing) != 0;
    return out && !in ? 0 : in && !out ? 1 : 2;
}

// The numbers in the order a read of the saved file gives them, so that importing the same JSON
// again finds nothing to change. The entries trade places rather than being copied, so that
// nothing is allocated.
void OrderNumbersAsRead(PhoneNumbers& numbers)
{
    auto next = numbers.begin(); // where the next number of the group being gathered goes
    for (int group = 0; group < 2; ++group) {
        for (auto entry = next; entry != numbers.end(); ++entry) {
            if (ReadGroup(entry->direction) == group) {
                std::rotate(next, entry, std::next(entry)); // the ones between move up one
                ++next;
            }
        }
    }
}

std::optional<Refusal> ImportPartner(const Parsed& record, const std::string& where,
                                     RecordEdits& edits, Configuration& config,
                                     PartnerIndex& previous)
{
    std::string name;
    if (auto refused = NameOf(record, where, name)) {
        return refused;
    }
    std::map<std::string, const Parsed*> raw;
    auto parsed = RecordOptions(record, PartnerMembers, where, raw);
    if (auto* refusal = std::get_if<Refusal>(&parsed)) {
        return std::move(*refusal);
    }
    EditOptions options = std::get<EditOptions>(std::move(parsed));
    // The speed goes first, so that a protocol named by its display text is found at it.
    const auto speed = std::find_if(options.begin(), options.end(), [](const EditOption& option) {
        return std::string_view(option.name) == "speed";
    });
    if (speed != options.end()) {
        std::rotate(options.begin(), speed, std::next(speed));
    }
    if (const auto numbers = raw.find("numbers"); numbers != raw.end()) {
        if (auto refused = NumberOptions(*numbers->second, where + ".numbers", options)) {
            return refused;
        }
    }
    const bool passwordGiven = record.contains("ppp_password");
    if (!passwordGiven) {
        const std::optional<std::string> cp1252 = Utf8ToCp1252(name);
        if (const HostRecord* before = cp1252 ? previous.ByName(TrimBlanks(*cp1252)) : nullptr) {
            options.push_back({"ppp_password", Utf8(before->pppPassword)});
        }
    }
    if (auto refused = edits.PartnerAdd(name, options)) {
        return InRecord(std::move(*refused), where, name);
    }
    HostRecord& host = config.hosts.back();
    OrderNumbersAsRead(host.phoneNumbers);
    // The file's protocol keyword keeps the letter case it was written in.
    if (const auto protocol = record.find("protocol"); protocol != record.end()) {
        const std::optional<std::string> keyword = Utf8ToCp1252(protocol->get<std::string>());
        if (keyword && EqualsIgnoringCase(*keyword, host.protocol)) {
            host.protocol = *keyword;
        }
    }
    return std::nullopt;
}

template <typename Import>
std::optional<Refusal> ImportList(const Parsed& list, const char* member, const Import& import)
{
    if (!list.is_array()) {
        return MemberRefusal(member, "must be a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto refused = import(list[i], std::string(member) + "[" + std::to_string(i) + "]")) {
            return refused;
        }
    }
    return std::nullopt;
}

std::optional<Refusal> CheckFormat(const Parsed& format)
{
    if (!format.is_number_integer() || format != JsonFormat) {
        return MemberRefusal("format", "must be 1");
    }
    return std::nullopt;
}

// A refusal met while the JSON is still being read ends the reading.
struct ImportRefused
{
    Refusal refusal;
};

void Fail(std::optional<Refusal> refused)
{
    if (refused) {
        throw ImportRefused{std::move(*refused)};
    }
}

} // namespace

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

std::string ExportJson(Configuration& config, bool withSecrets)
{
    std::ostringstream out;
    ExportJson(config, withSecrets, out);
    return out.str();
}

std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, std::istream& input)
{
    ResetSystemSettings(config.system);
    RecordEdits edits(config, input);
    edits.LimitPhoneNumbers(false);
    PartnerIndex before(previous);
    const auto importProfile = [&](const Parsed& record, const std::string& where) {
        return ImportProfile(record, where, edits, config);
    };
    const auto importPartner = [&](const Parsed& record, const std::string& where) {
        return ImportPartner(record, where, edits, config, before);
    };

    // Records are imported as soon as they are read, so that the JSON of a hundred thousand
    // partners never stands in memory whole: the local settings and the profiles once the format
    // is known, the partners once the profiles they may name are in. What comes in another order
    // stays in the tree and is imported at the end, in the order local settings, profiles,
    // partners.
    enum class Member { None, Format, Local, Profiles, Partners };
    Member member = Member::None; // of the configuration, being read
    bool formatChecked = false;
    bool localDone = false;
    bool profilesDone = false;
    bool partnersStreamed = false;
    std::size_t partners = 0;
    Parsed root;
    try {
        using Event = Parsed::parse_event_t;
        root = Parsed::parse(text, [&](int depth, Event event, Parsed& parsed) {
            const bool streamingPartners = member == Member::Partners && partnersStreamed;
            if (streamingPartners && depth == 2 &&
                (event == Event::value || event == Event::array_end)) {
                Fail(MemberRefusal("partners[" + std::to_string(partners) + "]",
                                   "must be an object"));
            }
            if (depth > 2 || (depth == 2 && event != Event::object_end)) {
                return true; // within a record
            }
            if (depth == 1 && event == Event::key) {
                const std::string& key = parsed.get_ref<const std::string&>();
                member = key == "format"     ? Member::Format
                         : key == "local"    ? Member::Local
                         : key == "profiles" ? Member::Profiles
                         : key == "partners" ? Member::Partners
                                             : Member::None;
                if (member == Member::None) {
                    Fail(MemberRefusal(key, "is no member of the configuration"));
                }
                if (member == Member::Partners) {
                    partnersStreamed = formatChecked && profilesDone;
                }
                return true;
            }
            if (depth == 1 && event == Event::value && member == Member::Format) {
                Fail(CheckFormat(parsed));
                formatChecked = true;
                return true;
            }
            if (depth == 1 && event == Event::object_end && member == Member::Local &&
                formatChecked) {
                Fail(ImportLocal(parsed, edits, config));
                localDone = true;
                return false;
            }
            if (depth == 1 && event == Event::array_end && member == Member::Profiles &&
                formatChecked) {
                Fail(ImportList(parsed, "profiles", importProfile));
                profilesDone = true;
                return false;
            }
            if (member == Member::Partners && partnersStreamed) {
                if (depth == 2) {
                    Fail(importPartner(parsed, "partners[" + std::to_string(partners++) + "]"));
                    return false;
                }
                return !(depth == 1 && event == Event::array_end);
            }
            return true;
        });
    } catch (const Parsed::exception& error) {
        // A syntax error, and also a number too large for any type, which is no form of ours.
        return Refusal{0, std::string("malformed JSON: ") + error.what(), ""};
    } catch (ImportRefused& refused) {
        return std::move(refused.refusal);
    }
    if (!root.is_object()) {
        return Refusal{0, "the JSON must be one object", ""};
    }
    if (!formatChecked) {
        const auto format = root.find("format");
        if (auto refused = CheckFormat(format == root.end() ? Parsed() : *format)) {
            return refused;
        }
    }
    if (const auto local = root.find("local"); local != root.end() && !localDone) {
        if (auto refused = ImportLocal(*local, edits, config)) {
            return refused;
        }
    }
    if (const auto list = root.find("profiles"); list != root.end() && !profilesDone) {
        if (auto refused = ImportList(*list, "profiles", importProfile)) {
            return refused;
        }
    }
    if (const auto list = root.find("partners"); list != root.end() && !partnersStreamed) {
        return ImportList(*list, "partners", importPartner);
    }
    return std::nullopt;
}

} // namespace ndis
