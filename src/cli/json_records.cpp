// The records of an import: each made by the edit of its dialog from the options its members
// give, then the values stored beyond the dialog.
#include "cli/json_records.h"

#include "config/cp1252.h"
#include "config/local_settings_rules.h"
#include "config/queries.h"
#include "config/text.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace ndis {

Refusal MemberRefusal(const std::string& where, const std::string& text)
{
    const std::size_t dot = where.rfind('.');
    return {0, where + ": " + text, dot == std::string::npos ? where : where.substr(dot + 1)};
}

std::string RecordPlace::Text() const
{
    return std::string(list) + (index ? "[" + std::to_string(*index) + "]" : "");
}

namespace {

std::string Utf8(std::string_view cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

// Appends the option of a member, or says why the member is refused.
std::optional<Refusal> AppendOption(const JsonValue& value, const MemberRule& rule,
                                    const RecordRead& read, const RecordPlace& record,
                                    OptionList& options)
{
    using Type = JsonValue::Type;
    // Named only when refused: this runs for every member of every record.
    const auto refused = [&](const char* text) {
        return MemberRefusal(record.Text() + "." + std::string(rule.name), text);
    };
    const auto append = [&](std::string_view text) {
        options.views.push_back({rule.name, text});
        return std::nullopt;
    };
    switch (rule.kind) {
    case MemberKind::Text:
        if (value.type != Type::String) {
            return refused("must be a string");
        }
        return append(value.text);
    case MemberKind::Number:
        if (value.type != Type::WholeNumber) {
            return refused("must be a whole number");
        }
        return append(value.text); // every digit, for the option to refuse what its field would
    case MemberKind::Boolean:
        if (value.type != Type::Boolean) {
            return refused("must be true or false");
        }
        return append(value.boolean ? "yes" : "no");
    case MemberKind::NumberOrOff:
    case MemberKind::NumberOrNone:
        if (value.type == Type::Null) {
            return append(rule.kind == MemberKind::NumberOrOff ? "off" : "none");
        }
        if (value.type != Type::WholeNumber) {
            return refused("must be a whole number or null");
        }
        return append(value.text);
    case MemberKind::TextOrNone:
        if (value.type == Type::Null) {
            return append("none");
        }
        if (value.type != Type::String) {
            return refused("must be a string or null");
        }
        return append(value.text);
    case MemberKind::Controllers: {
        const auto whole = [](const JsonValue& item) { return item.type == Type::WholeNumber; };
        if (value.type != Type::Array ||
            !std::all_of(read.controllers.begin(), read.controllers.end(), whole)) {
            return refused("must be a list of controller numbers");
        }
        std::string& list = options.controllers;
        list.clear();
        for (const JsonValue& item : read.controllers) {
            list.append(list.empty() ? "" : ",").append(item.text);
        }
        return append(list);
    }
    case MemberKind::PhoneNumbers:
    case MemberKind::Raw:
        break;
    }
    return refused("cannot be read");
}

// A record's members as edit options, in the order of the rules; its name, its phone numbers and
// the members stored beyond the dialog are left to the caller.
std::optional<Refusal> RecordOptions(const RecordRead& read, std::span<const MemberRule> rules,
                                     const RecordPlace& where, OptionList& options)
{
    if (read.unknown) {
        return MemberRefusal(where.Text() + "." + std::string(*read.unknown), "is no member of it");
    }
    options.views.clear();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const MemberRule& rule = rules[i];
        const JsonValue& member = read.members[i];
        if (member.type == JsonValue::Type::Absent || rule.name == "name" ||
            rule.kind == MemberKind::Raw || rule.kind == MemberKind::PhoneNumbers) {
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
std::optional<Refusal> RawNumber(const JsonValue& value, const std::string& where, int highest,
                                 const Store& store)
{
    if (value.type == JsonValue::Type::Absent || value.type == JsonValue::Type::Null) {
        return std::nullopt;
    }
    int number = -1;
    const char* end = value.text.data() + value.text.size();
    if (value.type != JsonValue::Type::WholeNumber ||
        std::from_chars(value.text.data(), end, number).ptr != end || number < 0 ||
        number > highest) {
        return MemberRefusal(where, "must be a whole number from 0 to " + std::to_string(highest));
    }
    store(number);
    return std::nullopt;
}

// Prefixes a refusal of the record's edit with the record.
Refusal InRecord(Refusal refusal, const RecordPlace& where, std::string_view name)
{
    refusal.text = where.Text() +
                   (name.empty() ? "" : " (" + Utf8ToCp1252(name).value_or("?") + ")") + ": " +
                   refusal.text;
    refusal.usage = false;
    return refusal;
}

std::optional<Refusal> NameOf(const RecordRead& read, std::span<const MemberRule> rules,
                              const RecordPlace& where, std::string_view& name)
{
    const JsonValue& member = Member(read, rules, "name");
    if (member.type != JsonValue::Type::String) {
        return MemberRefusal(where.Text() + ".name", "must be given as a string");
    }
    name = member.text;
    return std::nullopt;
}

std::optional<Refusal> NumberOptions(const RecordRead& read, const RecordPlace& record,
                                     OptionList& options)
{
    const JsonValue& numbers = Member(read, PartnerMembers, "numbers");
    if (numbers.type == JsonValue::Type::Absent) {
        return std::nullopt;
    }
    const auto where = [&] { return record.Text() + ".numbers"; };
    if (numbers.type != JsonValue::Type::Array) {
        return MemberRefusal(where(), "must be a list of phone numbers");
    }
    // Sized first, so that the views into the texts stay where they point.
    if (options.numbers.size() < read.numbers.size()) {
        options.numbers.resize(read.numbers.size());
    }
    for (std::size_t i = 0; i < read.numbers.size(); ++i) {
        const NumberRead& entry = read.numbers[i];
        // Named only when refused, as the members of a record are.
        const auto member = [&] { return where() + "[" + std::to_string(i) + "]"; };
        if (entry.type != JsonValue::Type::Object) {
            return MemberRefusal(member(), "must be an object");
        }
        if (entry.unknown) {
            return MemberRefusal(member() + "." + std::string(*entry.unknown),
                                 "is no member of it");
        }
        if (entry.number.type != JsonValue::Type::String) {
            return MemberRefusal(member() + ".number", "must be given as a string");
        }
        std::string_view prefix;
        if (entry.direction.type != JsonValue::Type::Absent) {
            const std::string_view name = entry.direction.text;
            if (entry.direction.type != JsonValue::Type::String ||
                (name != "in" && name != "out" && name != "both")) {
                return MemberRefusal(member() + ".direction",
                                     "must be \"in\", \"out\" or \"both\"");
            }
            prefix = name == "in" ? "in:" : name == "out" ? "out:" : "";
        }
        std::string& number = options.numbers[i];
        number.assign(prefix).append(entry.number.text);
        options.views.push_back({"add_number", number});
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

} // namespace

RecordImport::RecordImport(Configuration& imported, Configuration& previous, std::istream& input)
    : config(imported), edits(imported, input), before(previous)
{
    ResetSystemSettings(config.system);
    edits.LimitPhoneNumbers(false);
}

std::optional<Refusal> RecordImport::Local(const RecordRead& read)
{
    const RecordPlace local{"local", std::nullopt};
    if (auto refused = RecordOptions(read, LocalMembers, local, options)) {
        return refused;
    }
    // The boxes of controllers this machine does not offer keep what the file says.
    if (Member(read, LocalMembers, "controllers").type == JsonValue::Type::Array) {
        std::uint16_t mask = 0;
        for (const JsonValue& item : read.controllers) {
            int number = -1;
            std::from_chars(item.text.data(), item.text.data() + item.text.size(), number);
            if (number >= 0 && number < 16) {
                mask = static_cast<std::uint16_t>(mask | (1u << number));
            }
        }
        config.system.controllerMask = mask;
    }
    if (auto refused = edits.LocalSet(options.views)) {
        return InRecord(std::move(*refused), local, "");
    }
    if (auto refused =
            RawNumber(Member(read, LocalMembers, "mtu"), "local.mtu", 65535,
                      [&](int value) { config.system.mtu = static_cast<std::uint16_t>(value); })) {
        return refused;
    }
    if (const JsonValue& loadHigh = Member(read, LocalMembers, "load_high");
        loadHigh.type != JsonValue::Type::Absent) {
        if (loadHigh.type != JsonValue::Type::Boolean) {
            return MemberRefusal("local.load_high", "must be true or false");
        }
        config.system.flags =
            static_cast<std::uint16_t>(loadHigh.boolean ? config.system.flags | SysLoadHigh
                                                        : config.system.flags & ~SysLoadHigh);
    }
    return std::nullopt;
}

std::optional<Refusal> RecordImport::Profile(const RecordRead& read, const RecordPlace& where)
{
    std::string_view name;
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
        options.views.insert(options.views.begin(), {"name", name});
    }
    auto refused =
        isDefault ? edits.ProfileSet(name, options.views) : edits.ProfileAdd(name, options.views);
    if (refused) {
        return InRecord(std::move(*refused), where, name);
    }
    ProfileRecord& profile =
        isDefault ? *std::get<ProfileRecord*>(FindProfile(config, DefaultProfileName))
                  : config.profiles.back();
    const auto stored = [&](std::string_view member, int highest, auto store) {
        return RawNumber(Member(read, ProfileMembers, member),
                         where.Text() + "." + std::string(member), highest, store);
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

std::optional<Refusal> RecordImport::Partner(const RecordRead& read, const RecordPlace& where)
{
    std::string_view name;
    if (auto refused = NameOf(read, PartnerMembers, where, name)) {
        return refused;
    }
    if (auto refused = RecordOptions(read, PartnerMembers, where, options)) {
        return refused;
    }
    // The speed goes first, so that a protocol named by its display text is found at it.
    std::vector<OptionView>& views = options.views;
    const auto speed = std::find_if(views.begin(), views.end(), [](const OptionView& option) {
        return option.name == "speed";
    });
    if (speed != views.end()) {
        std::rotate(views.begin(), speed, std::next(speed));
    }
    if (auto refused = NumberOptions(read, where, options)) {
        return refused;
    }
    if (Member(read, PartnerMembers, "ppp_password").type == JsonValue::Type::Absent) {
        const std::optional<std::string> cp1252 = Utf8ToCp1252(name);
        if (const HostRecord* known = cp1252 ? before.ByName(TrimBlanks(*cp1252)) : nullptr) {
            options.password = Utf8(known->pppPassword);
            views.push_back({"ppp_password", options.password});
        }
    }
    if (auto refused = edits.PartnerAdd(name, views)) {
        return InRecord(std::move(*refused), where, name);
    }
    HostRecord& host = config.hosts.back();
    OrderNumbersAsRead(host.phoneNumbers);
    // The file's protocol keyword keeps the letter case it was written in.
    if (const JsonValue& protocol = Member(read, PartnerMembers, "protocol");
        protocol.type == JsonValue::Type::String) {
        const std::optional<std::string> keyword = Utf8ToCp1252(protocol.text);
        if (keyword && EqualsIgnoringCase(*keyword, host.protocol)) {
            host.protocol = *keyword;
        }
    }
    return std::nullopt;
}

} // namespace ndis
