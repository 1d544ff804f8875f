// The import: a configuration read from its JSON view record by record, each record made by the
// edit of its dialog. The JSON is read with simdjson's on-demand parser, which hands out each
// value as it is reached and builds no tree: the JSON of a hundred thousand partners is 40 MB.
#include "cli/json_config.h"
#include "cli/record_edits.h"
#include "config/cp1252.h"
#include "config/local_settings_rules.h"
#include "config/queries.h"
#include "config/text.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <vector>

namespace ndis {
namespace {

namespace ondemand = simdjson::ondemand;

// How a member's JSON value becomes the value of its option.
enum class Kind {
    Text,         // a string
    Number,       // a number
    Boolean,      // yes or no
    NumberOrOff,  // a number, or null for "off"
    NumberOrNone, // a number, or null for "none"
    TextOrNone,   // a string, or null for "none"
    Controllers,  // a list of numbers, joined by commas
    PhoneNumbers, // a list of objects, each an option of its own
    Raw,          // a value stored beyond the dialog, applied after it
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
    {"name", Kind::Text},
    {"ip", Kind::Text},
    {"calls", Kind::Text},
    {"callback", Kind::Boolean},
    {"service", Kind::Text},
    {"eaz", Kind::NumberOrNone},
    {"profile", Kind::Text},
    {"protocol", Kind::Text},
    {"speed", Kind::Number},
    {"x121", Kind::Text},
    {"ppp_id", Kind::Text},
    {"ppp_password", Kind::Text},
    {"chap", Kind::Boolean},
    {"pap", Kind::Boolean},
    {"line_id_check", Kind::Boolean},
    {"numbers", Kind::PhoneNumbers},
};

constexpr std::size_t MostMembers = 16;
static_assert(std::size(PartnerMembers) <= MostMembers &&
              std::size(ProfileMembers) <= MostMembers && std::size(LocalMembers) <= MostMembers);

// A value as the JSON gives it. Its text (a string unescaped, or a whole number's digits) lies in
// the parser's buffer or in the JSON itself and stays valid while the document is read.
struct Value
{
    enum class Type : std::uint8_t {
        Absent,
        String,
        WholeNumber,
        OtherNumber,
        Boolean,
        Null,
        Object,
        Array
    };
    Type type = Type::Absent;
    bool boolean = false;
    std::string_view text;
};

// One entry of a partner's list of phone numbers, as read.
struct NumberRead
{
    Value::Type type = Value::Type::Object; // of the entry itself
    Value number;
    Value direction;
    std::optional<std::string_view> unknown; // the first member that is neither
};

// The members of one record by their rule, as read, and the items of its lists. One of these
// serves every record of a list, so that its lists keep their memory from record to record.
struct RecordRead
{
    std::array<Value, MostMembers> members;
    std::optional<std::string_view> unknown; // the first member that no rule names
    std::vector<Value> controllers;
    std::vector<NumberRead> numbers;
};

std::string Utf8(std::string_view cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

// --- reading ------------------------------------------------------------------------------------

// What the JSON's grammar refuses ends the reading as malformed JSON: simdjson's exceptions
// carry it to the pass that reads the document.
[[noreturn]] void Malformed(simdjson::error_code error)
{
    throw simdjson::simdjson_error(error);
}

std::string_view WithoutTrailingBlanks(std::string_view token)
{
    const std::size_t end = token.find_last_not_of(" \t\r\n");
    return token.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// A misspelt true, false or null reads as a value of that type whose getter fails.
simdjson::error_code AtomError(ondemand::value& value)
{
    const std::string_view token = value.raw_json_token();
    return token.starts_with('t')   ? simdjson::T_ATOM_ERROR
           : token.starts_with('f') ? simdjson::F_ATOM_ERROR
                                    : simdjson::N_ATOM_ERROR;
}

// A scalar read whole; an object or a list only by its type, left for the caller to read or to
// pass over.
Value ReadValue(ondemand::value& value)
{
    Value read;
    switch (ondemand::json_type(value.type())) {
    case ondemand::json_type::string:
        read.type = Value::Type::String;
        read.text = value.get_string();
        break;
    case ondemand::json_type::number: {
        read.text = WithoutTrailingBlanks(value.raw_json_token());
        read.type = Value::Type::WholeNumber;
        if (std::int64_t whole = 0; value.get_int64().get(whole) == simdjson::SUCCESS) {
            break;
        }
        // A number no 64 bits hold: a fraction, an exponent, or too many digits (which its option
        // refuses by their value); or none at all ("01", "-").
        ondemand::number_type type{};
        if (value.get_number_type().get(type)) {
            Malformed(simdjson::NUMBER_ERROR);
        }
        std::uint64_t large = 0;
        if (type == ondemand::number_type::floating_point_number) {
            read.type = Value::Type::OtherNumber;
        } else if (value.get_uint64().get(large) == simdjson::NUMBER_ERROR) {
            Malformed(simdjson::NUMBER_ERROR);
        }
        break;
    }
    case ondemand::json_type::boolean:
        read.type = Value::Type::Boolean;
        if (value.get_bool().get(read.boolean)) {
            Malformed(AtomError(value));
        }
        break;
    case ondemand::json_type::null: {
        read.type = Value::Type::Null;
        bool null = false;
        if (value.is_null().get(null) || !null) {
            Malformed(AtomError(value));
        }
        break;
    }
    case ondemand::json_type::object:
        read.type = Value::Type::Object;
        break;
    case ondemand::json_type::array:
        read.type = Value::Type::Array;
        break;
    }
    return read;
}

void ReadControllers(ondemand::value& list, std::vector<Value>& items)
{
    items.clear();
    for (ondemand::value item : list.get_array()) {
        items.push_back(ReadValue(item));
    }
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

constexpr MemberRule NumberMembers[] = {{"number", Kind::Text}, {"direction", Kind::Text}};

// The rule a member's key names, or null; `unknown` gets the key then. The key is compared as
// the JSON writes it, which for a name without escapes is the name itself, starting at the rule
// `expected` (an export gives the members in the rules' order); only a key that matches none is
// unescaped, as it may be a name written with escapes.
const MemberRule* RuleOfKey(ondemand::field& field, std::span<const MemberRule> rules,
                            std::size_t expected, std::optional<std::string_view>& unknown)
{
    const ondemand::raw_json_string key = field.key();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const MemberRule& rule = rules[(expected + i) % rules.size()];
        if (key.unsafe_is_equal(rule.name)) {
            return &rule;
        }
    }
    const std::string_view unescaped = field.unescaped_key();
    const MemberRule* rule = FindRule(rules, unescaped);
    if (!rule && !unknown) {
        unknown = unescaped;
    }
    return rule;
}

void ReadPhoneNumbers(ondemand::value& list, std::vector<NumberRead>& numbers)
{
    numbers.clear();
    for (ondemand::value item : list.get_array()) {
        NumberRead& entry = numbers.emplace_back();
        entry.type = ReadValue(item).type;
        if (entry.type != Value::Type::Object) {
            continue;
        }
        for (ondemand::field field : item.get_object()) {
            const MemberRule* rule = RuleOfKey(field, NumberMembers, 0, entry.unknown);
            if (rule) {
                ondemand::value value = field.value();
                (rule == NumberMembers ? entry.number : entry.direction) = ReadValue(value);
            }
        }
    }
}

// Every member of the record is read, also past one no rule names, so that the refusals keep
// their order: the name first, then a member unknown, then the values in the rules' order. A
// member given twice counts as given last, as in any JSON object.
void ReadRecord(ondemand::value& record, std::span<const MemberRule> rules, RecordRead& read)
{
    read.members.fill({});
    read.unknown.reset();
    std::size_t expected = 0;
    for (ondemand::field field : record.get_object()) {
        const MemberRule* rule = RuleOfKey(field, rules, expected, read.unknown);
        if (!rule) {
            continue; // passed over unread
        }
        expected = static_cast<std::size_t>(rule - rules.data()) + 1;
        ondemand::value value = field.value();
        Value& member = read.members[static_cast<std::size_t>(rule - rules.data())];
        member = ReadValue(value);
        if (member.type == Value::Type::Array && rule->kind == Kind::Controllers) {
            ReadControllers(value, read.controllers);
        } else if (member.type == Value::Type::Array && rule->kind == Kind::PhoneNumbers) {
            ReadPhoneNumbers(value, read.numbers);
        }
    }
}

const Value& Member(const RecordRead& read, std::span<const MemberRule> rules,
                    std::string_view name)
{
    return read.members[static_cast<std::size_t>(FindRule(rules, name) - rules.data())];
}

// --- members as edit options -------------------------------------------------------------------

Refusal MemberRefusal(const std::string& where, const std::string& text)
{
    const std::size_t dot = where.rfind('.');
    return {0, where + ": " + text, dot == std::string::npos ? where : where.substr(dot + 1)};
}

// Appends the option of a member, or says why the member is refused.
std::optional<Refusal> AppendOption(const Value& value, const MemberRule& rule,
                                    const RecordRead& read, const std::string& record,
                                    EditOptions& options)
{
    using Type = Value::Type;
    // Named only when refused: this runs for every member of every record.
    const auto refused = [&](const char* text) {
        return MemberRefusal(record + "." + std::string(rule.name), text);
    };
    const auto append = [&](std::string_view text) {
        options.push_back({std::string(rule.name), std::string(text)});
        return std::nullopt;
    };
    switch (rule.kind) {
    case Kind::Text:
        if (value.type != Type::String) {
            return refused("must be a string");
        }
        return append(value.text);
    case Kind::Number:
        if (value.type != Type::WholeNumber) {
            return refused("must be a whole number");
        }
        return append(value.text); // every digit, for the option to refuse what its field would
    case Kind::Boolean:
        if (value.type != Type::Boolean) {
            return refused("must be true or false");
        }
        return append(value.boolean ? "yes" : "no");
    case Kind::NumberOrOff:
    case Kind::NumberOrNone:
        if (value.type == Type::Null) {
            return append(rule.kind == Kind::NumberOrOff ? "off" : "none");
        }
        if (value.type != Type::WholeNumber) {
            return refused("must be a whole number or null");
        }
        return append(value.text);
    case Kind::TextOrNone:
        if (value.type == Type::Null) {
            return append("none");
        }
        if (value.type != Type::String) {
            return refused("must be a string or null");
        }
        return append(value.text);
    case Kind::Controllers: {
        const auto whole = [](const Value& item) { return item.type == Type::WholeNumber; };
        if (value.type != Type::Array ||
            !std::all_of(read.controllers.begin(), read.controllers.end(), whole)) {
            return refused("must be a list of controller numbers");
        }
        std::string list;
        for (const Value& item : read.controllers) {
            list.append(list.empty() ? "" : ",").append(item.text);
        }
        return append(list);
    }
    case Kind::PhoneNumbers:
    case Kind::Raw:
        break;
    }
    return refused("cannot be read");
}

// A record's members as edit options, in the order of the rules; its name, its phone numbers and
// the members stored beyond the dialog are left to the caller.
std::optional<Refusal> RecordOptions(const RecordRead& read, std::span<const MemberRule> rules,
                                     const std::string& where, EditOptions& options)
{
    if (read.unknown) {
        return MemberRefusal(where + "." + std::string(*read.unknown), "is no member of it");
    }
    options.clear();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const MemberRule& rule = rules[i];
        const Value& member = read.members[i];
        if (member.type == Value::Type::Absent || rule.name == "name" || rule.kind == Kind::Raw ||
            rule.kind == Kind::PhoneNumbers) {
            continue;
        }
        if (auto refused = AppendOption(member, rule, read, where, options)) {
            return refused;
        }
    }
    return std::nullopt;
}

// A number stored beyond the dialog, from 0 to `highest`; absent or null leaves it as it is.
template <typename Store>
std::optional<Refusal> RawNumber(const Value& value, const std::string& where, int highest,
                                 const Store& store)
{
    if (value.type == Value::Type::Absent || value.type == Value::Type::Null) {
        return std::nullopt;
    }
    int number = -1;
    const char* end = value.text.data() + value.text.size();
    if (value.type != Value::Type::WholeNumber ||
        std::from_chars(value.text.data(), end, number).ptr != end || number < 0 ||
        number > highest) {
        return MemberRefusal(where, "must be a whole number from 0 to " + std::to_string(highest));
    }
    store(number);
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

std::optional<Refusal> NameOf(const RecordRead& read, std::span<const MemberRule> rules,
                              const std::string& where, std::string& name)
{
    const Value& member = Member(read, rules, "name");
    if (member.type != Value::Type::String) {
        return MemberRefusal(where + ".name", "must be given as a string");
    }
    name = member.text;
    return std::nullopt;
}

// --- records ------------------------------------------------------------------------------------

// Makes the configuration's records from the JSON's, with the edits of the dialogs.
class RecordImport
{
public:
    RecordImport(Configuration& imported, Configuration& previous, std::istream& input)
        : config(imported), edits(imported, input), before(previous)
    {
        ResetSystemSettings(config.system);
        edits.LimitPhoneNumbers(false);
    }

    std::optional<Refusal> Local(const RecordRead& read);
    std::optional<Refusal> Profile(const RecordRead& read, const std::string& where);
    std::optional<Refusal> Partner(const RecordRead& read, const std::string& where);

private:
    Configuration& config;
    RecordEdits edits;
    PartnerIndex before; // whose partners lend their PPP passwords
    EditOptions options; // of the record being imported, kept for its memory
};

std::optional<Refusal> RecordImport::Local(const RecordRead& read)
{
    if (auto refused = RecordOptions(read, LocalMembers, "local", options)) {
        return refused;
    }
    // The boxes of controllers this machine does not offer keep what the file says.
    if (Member(read, LocalMembers, "controllers").type == Value::Type::Array) {
        std::uint16_t mask = 0;
        for (const Value& item : read.controllers) {
            int number = -1;
            std::from_chars(item.text.data(), item.text.data() + item.text.size(), number);
            if (number >= 0 && number < 16) {
                mask = static_cast<std::uint16_t>(mask | (1u << number));
            }
        }
        config.system.controllerMask = mask;
    }
    if (auto refused = edits.LocalSet(options)) {
        return InRecord(std::move(*refused), "local", "");
    }
    if (auto refused =
            RawNumber(Member(read, LocalMembers, "mtu"), "local.mtu", 65535,
                      [&](int value) { config.system.mtu = static_cast<std::uint16_t>(value); })) {
        return refused;
    }
    if (const Value& loadHigh = Member(read, LocalMembers, "load_high");
        loadHigh.type != Value::Type::Absent) {
        if (loadHigh.type != Value::Type::Boolean) {
            return MemberRefusal("local.load_high", "must be true or false");
        }
        config.system.flags =
            static_cast<std::uint16_t>(loadHigh.boolean ? config.system.flags | SysLoadHigh
                                                        : config.system.flags & ~SysLoadHigh);
    }
    return std::nullopt;
}

std::optional<Refusal> RecordImport::Profile(const RecordRead& read, const std::string& where)
{
    std::string name;
    if (auto refused = NameOf(read, ProfileMembers, where, name)) {
        return refused;
    }
    if (auto refused = RecordOptions(read, ProfileMembers, where, options)) {
        return refused;
    }
    // The default profile is there without a record: it is changed rather than added.
    const bool isDefault = EqualsIgnoringCase(TrimBlanks(name), DefaultProfileName) &&
                           !HasDefaultProfileRecord(config);
    if (isDefault) {
        options.insert(options.begin(), {"name", name});
    }
    auto refused = isDefault ? edits.ProfileSet(name, options) : edits.ProfileAdd(name, options);
    if (refused) {
        return InRecord(std::move(*refused), where, name);
    }
    ProfileRecord& profile =
        isDefault ? *std::get<ProfileRecord*>(FindProfile(config, DefaultProfileName))
                  : config.profiles.back();
    const auto stored = [&](std::string_view member, int highest, auto store) {
        return RawNumber(Member(read, ProfileMembers, member), where + "." + std::string(member),
                         highest, store);
    };
    if (auto bad = stored("interval", 65535,
                          [&](int v) { profile.interval = static_cast<std::uint16_t>(v); })) {
        return bad;
    }
    if (auto bad = stored("initial_channels", 255,
                          [&](int v) { profile.initConn = static_cast<std::uint8_t>(v); })) {
        return bad;
    }
    if (auto bad = stored("min_channels", 255,
                          [&](int v) { profile.minConn = static_cast<std::uint8_t>(v); })) {
        return bad;
    }
    if (auto bad = stored("max_channels", 255,
                          [&](int v) { profile.maxConn = static_cast<std::uint8_t>(v); })) {
        return bad;
    }
    // Without blocking the dialog stores no values; a file may hold a block time all the same.
    // The option has taken the value as a number of the field's range already.
    if (profile.maxFail == 0) {
        const std::string_view blockTime = Member(read, ProfileMembers, "block_time").text;
        int seconds = profile.blockTime;
        std::from_chars(blockTime.data(), blockTime.data() + blockTime.size(), seconds);
        profile.blockTime = static_cast<std::uint16_t>(seconds);
    }
    return std::nullopt;
}

std::optional<Refusal> NumberOptions(const RecordRead& read, const std::string& where,
                                     EditOptions& options)
{
    const Value& numbers = Member(read, PartnerMembers, "numbers");
    if (numbers.type == Value::Type::Absent) {
        return std::nullopt;
    }
    if (numbers.type != Value::Type::Array) {
        return MemberRefusal(where, "must be a list of phone numbers");
    }
    options.reserve(options.size() + read.numbers.size());
    for (std::size_t i = 0; i < read.numbers.size(); ++i) {
        const NumberRead& entry = read.numbers[i];
        // Named only when refused, as the members of a record are.
        const auto member = [&] { return where + "[" + std::to_string(i) + "]"; };
        if (entry.type != Value::Type::Object) {
            return MemberRefusal(member(), "must be an object");
        }
        if (entry.unknown) {
            return MemberRefusal(member() + "." + std::string(*entry.unknown),
                                 "is no member of it");
        }
        if (entry.number.type != Value::Type::String) {
            return MemberRefusal(member() + ".number", "must be given as a string");
        }
        std::string_view prefix;
        if (entry.direction.type != Value::Type::Absent) {
            const std::string_view name = entry.direction.text;
            if (entry.direction.type != Value::Type::String ||
                (name != "in" && name != "out" && name != "both")) {
                return MemberRefusal(member() + ".direction",
                                     "must be \"in\", \"out\" or \"both\"");
            }
            prefix = name == "in" ? "in:" : name == "out" ? "out:" : "";
        }
        options.push_back({"add_number", std::string(prefix).append(entry.number.text)});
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

std::optional<Refusal> RecordImport::Partner(const RecordRead& read, const std::string& where)
{
    std::string name;
    if (auto refused = NameOf(read, PartnerMembers, where, name)) {
        return refused;
    }
    if (auto refused = RecordOptions(read, PartnerMembers, where, options)) {
        return refused;
    }
    // The speed goes first, so that a protocol named by its display text is found at it.
    const auto speed = std::find_if(options.begin(), options.end(), [](const EditOption& option) {
        return std::string_view(option.name) == "speed";
    });
    if (speed != options.end()) {
        std::rotate(options.begin(), speed, std::next(speed));
    }
    if (auto refused = NumberOptions(read, where + ".numbers", options)) {
        return refused;
    }
    if (Member(read, PartnerMembers, "ppp_password").type == Value::Type::Absent) {
        const std::optional<std::string> cp1252 = Utf8ToCp1252(name);
        if (const HostRecord* known = cp1252 ? before.ByName(TrimBlanks(*cp1252)) : nullptr) {
            options.push_back({"ppp_password", Utf8(known->pppPassword)});
        }
    }
    if (auto refused = edits.PartnerAdd(name, options)) {
        return InRecord(std::move(*refused), where, name);
    }
    HostRecord& host = config.hosts.back();
    OrderNumbersAsRead(host.phoneNumbers);
    // The file's protocol keyword keeps the letter case it was written in.
    if (const Value& protocol = Member(read, PartnerMembers, "protocol");
        protocol.type == Value::Type::String) {
        const std::optional<std::string> keyword = Utf8ToCp1252(protocol.text);
        if (keyword && EqualsIgnoringCase(*keyword, host.protocol)) {
            host.protocol = *keyword;
        }
    }
    return std::nullopt;
}

// --- the document -------------------------------------------------------------------------------

// The members of the configuration, in the order they are imported.
enum class Section { Format, Local, Profiles, Partners };
constexpr std::array<std::string_view, 4> SectionNames = {"format", "local", "profiles",
                                                          "partners"};

std::optional<Section> SectionNamed(std::string_view key)
{
    const auto found = std::find(SectionNames.begin(), SectionNames.end(), key);
    if (found == SectionNames.end()) {
        return std::nullopt;
    }
    return static_cast<Section>(found - SectionNames.begin());
}

std::size_t Index(Section section)
{
    return static_cast<std::size_t>(section);
}

// Reads the document in passes, importing each member of the configuration once those it may
// depend on are in: the first pass takes every member that comes in the order local settings,
// profiles, partners after the format, as an export gives them; each further pass, needed only
// for JSON in another order, reads the document again for the first member still left.
class DocumentImport
{
public:
    DocumentImport(Configuration& imported, Configuration& previous, std::istream& input)
        : records(imported, previous, input)
    {
    }

    std::optional<Refusal> Run(simdjson::padded_string_view json);

private:
    std::optional<Refusal> Pass(simdjson::padded_string_view json, std::optional<Section> only);
    std::optional<Refusal> Member(Section section, ondemand::value& value);
    std::optional<Refusal> List(ondemand::value& value, Section section);
    bool Ready(Section section) const;

    RecordImport records;
    ondemand::parser parser;
    RecordRead record;           // of the record being read
    std::array<bool, 4> given{}; // in the document
    std::array<bool, 4> done{};
};

std::optional<Refusal> DocumentImport::Run(simdjson::padded_string_view json)
{
    if (auto refused = Pass(json, std::nullopt)) {
        return refused;
    }
    if (!done[Index(Section::Format)]) {
        return MemberRefusal("format", "must be 1");
    }
    for (const Section section : {Section::Local, Section::Profiles, Section::Partners}) {
        if (given[Index(section)] && !done[Index(section)]) {
            if (auto refused = Pass(json, section)) {
                return refused;
            }
        }
    }
    return std::nullopt;
}

bool DocumentImport::Ready(Section section) const
{
    const auto is = [&](Section s) { return done[Index(s)]; };
    switch (section) {
    case Section::Format:
        return true;
    case Section::Local:
    case Section::Profiles:
        return is(Section::Format);
    case Section::Partners:
        return is(Section::Format) && is(Section::Local) && is(Section::Profiles);
    }
    return false;
}

// Where the reading stopped, as " at line L, column C", when the parser can tell: not for what
// the first look at the whole text finds (an object left open, a string never closed), which
// leaves it at the start.
std::string Place(simdjson::padded_string_view json, ondemand::document* document)
{
    const char* at = nullptr;
    if (!document || document->current_location().get(at) != simdjson::SUCCESS ||
        at <= json.data() || at > json.data() + json.size()) {
        return "";
    }
    const std::string_view before(json.data(), static_cast<std::size_t>(at - json.data()));
    const std::size_t lineStart = before.rfind('\n') + 1; // 0 on the first line
    return " at line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
           ", column " + std::to_string(before.size() - lineStart + 1);
}

std::optional<Refusal> DocumentImport::Pass(simdjson::padded_string_view json,
                                            std::optional<Section> only)
{
    ondemand::document document;
    ondemand::document* reading = nullptr; // once the text has been taken in
    try {
        document = parser.iterate(json);
        reading = &document;
        if (ondemand::json_type(document.type()) != ondemand::json_type::object) {
            return Refusal{0, "the JSON must be one object", ""};
        }
        for (ondemand::field field : document.get_object()) {
            const std::string_view key = field.unescaped_key();
            const std::optional<Section> section = SectionNamed(key);
            if (!section) {
                return MemberRefusal(std::string(key), "is no member of the configuration");
            }
            if (!only && given[Index(*section)]) {
                return MemberRefusal(std::string(key), "is given twice");
            }
            given[Index(*section)] = true;
            if (only ? *section == *only : Ready(*section)) {
                ondemand::value value = field.value();
                if (auto refused = Member(*section, value)) {
                    return refused;
                }
                done[Index(*section)] = true;
            }
        }
        if (const char* after = nullptr;
            document.current_location().get(after) == simdjson::SUCCESS) {
            Malformed(simdjson::TRAILING_CONTENT);
        }
    } catch (const simdjson::simdjson_error& error) {
        return Refusal{0, "malformed JSON" + Place(json, reading) + ": " + error.what(), ""};
    }
    return std::nullopt;
}

std::optional<Refusal> DocumentImport::Member(Section section, ondemand::value& value)
{
    const Value read = ReadValue(value); // a scalar whole, which cannot be read twice
    const Value::Type type = read.type;
    switch (section) {
    case Section::Format:
        if (type != Value::Type::WholeNumber || read.text != std::to_string(JsonFormat)) {
            return MemberRefusal("format", "must be 1");
        }
        return std::nullopt;
    case Section::Local:
        if (type != Value::Type::Object) {
            return MemberRefusal("local", "must be an object");
        }
        ReadRecord(value, LocalMembers, record);
        return records.Local(record);
    case Section::Profiles:
    case Section::Partners:
        if (type != Value::Type::Array) {
            return MemberRefusal(std::string(SectionNames[Index(section)]), "must be a list");
        }
        return List(value, section);
    }
    return std::nullopt;
}

std::optional<Refusal> DocumentImport::List(ondemand::value& list, Section section)
{
    const bool profiles = section == Section::Profiles;
    const std::string_view name = SectionNames[Index(section)];
    std::size_t index = 0;
    for (ondemand::value item : list.get_array()) {
        const std::string where = std::string(name) + "[" + std::to_string(index++) + "]";
        if (ReadValue(item).type != Value::Type::Object) {
            return MemberRefusal(where, "must be an object");
        }
        const std::span<const MemberRule> rules = profiles
                                                      ? std::span<const MemberRule>(ProfileMembers)
                                                      : std::span<const MemberRule>(PartnerMembers);
        ReadRecord(item, rules, record);
        if (auto refused =
                profiles ? records.Profile(record, where) : records.Partner(record, where)) {
            return refused;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> ImportJson(const FileContent& json, Configuration& config,
                                  Configuration& previous, std::istream& input)
{
    if (json.bytes.Capacity() < json.size + simdjson::SIMDJSON_PADDING) {
        return ImportJson(json.View(), config, previous, input);
    }
    DocumentImport import(config, previous, input);
    return import.Run(
        simdjson::padded_string_view(json.View().data(), json.size, json.bytes.Capacity()));
}

std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, std::istream& input)
{
    const simdjson::padded_string padded(text);
    DocumentImport import(config, previous, input);
    return import.Run(padded);
}

} // namespace ndis
