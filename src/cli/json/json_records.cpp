// The records of an import: each member put into its record through the field tables, as the
// file holds it; what the file cannot hold is refused, what only a dialog would refuse is noted.
#include "cli/json/json_records.h"

#include "capi/discovery.h"
#include "config/cp1252.h"
#include "config/field_table.h"
#include "config/partner_rules.h"
#include "config/profile_rules.h"
#include "config/text.h"
#include "resources/catalogue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>

namespace ndis {

// Keeps the full path in the message and the part after its last dot as the member's own name:
// "partners[3].profile" gives "profile", while "format", without a dot, is passed on whole.
Refusal MemberRefusal(const std::string& where, const std::string& text)
{
    const std::size_t dot = where.rfind('.');
    return {{NoTableText, where + ": " + text},
            dot == std::string::npos ? where : where.substr(dot + 1)};
}

// The index counts from zero, so the first partner is "partners[0]"; the local settings have no
// index and read just "local".
std::string RecordPlace::Text() const
{
    return std::string(list) + (index ? "[" + std::to_string(*index) + "]" : "");
}

// The check works in one direction and depends on the order of the calls. After "Office" with two
// trailing blanks, the loop runs over sizes 6 and 7 and keeps "Office" and "Office" with one
// blank, so either of these merges when it comes later. A name without trailing blanks adds
// nothing, and a name that merges is not recorded.
bool SectionNames::Merges(std::string_view name, bool namedBefore)
{
    if (namedBefore || continued.contains(name)) {
        return true;
    }
    // Every shorter text this header continues with blanks finds it from now on.
    for (std::size_t size = TrimTrailingBlanks(name).size(); size < name.size(); ++size) {
        continued.insert(name.substr(0, size));
    }
    return false;
}

namespace {

using Type = JsonValue::Type;

// A whole number too large for 64 bits is held at the nearest end, which every range refuses.
std::int64_t WholeNumber(std::string_view digits)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // On overflow from_chars leaves the number untouched, so without this branch a value of twenty
    // digits would be taken for 0.
    if (error == std::errc::result_out_of_range) {
        return digits.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                       : std::numeric_limits<std::int64_t>::max();
    }
    return number;
}

// The member's JSON value as a field value, or why it cannot be one.
std::optional<std::string> ValueOf(const JsonValue& json, const std::vector<JsonValue>& list,
                                   FieldKind kind, FieldValue& value)
{
    // The switch converts by the JSON type alone; whether the result suits the member is settled
    // by OfKind at the end. Absent values must be skipped by the caller, or they would be refused
    // as a wrong type.
    switch (json.type) {
    case Type::String: {
        std::optional<std::string> text = Utf8ToCp1252(json.text);
        if (!text) {
            return "holds a character the configuration file cannot hold";
        }
        value = std::move(*text);
        break;
    }
    case Type::WholeNumber:
        value = WholeNumber(json.text);
        break;
    case Type::Boolean:
        value = json.boolean;
        break;
    case Type::Null:
        value = std::monostate{};
        break;
    // A JsonValue carries only the type of an array, so the items come from `list`, which is
    // looked at in this case alone.
    case Type::Array: {
        if (kind != FieldKind::NumberList) {
            return "must be " + std::string(KindText(kind));
        }
        std::vector<std::int64_t> numbers;
        for (const JsonValue& item : list) {
            if (item.type != Type::WholeNumber) {
                return "must be " + std::string(KindText(kind));
            }
            numbers.push_back(WholeNumber(item.text));
        }
        value = std::move(numbers);
        break;
    }
    default:
        return "must be " + std::string(KindText(kind)); // a fraction, an object
    }
    // Catches a value that converted well but belongs to another kind of member, such as a string
    // where a number is wanted.
    if (!OfKind(value, kind)) {
        return "must be " + std::string(KindText(kind));
    }
    return std::nullopt;
}

// A value as a message shows it.
std::string Shown(const FieldValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "\"" + *text + "\"";
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* boolean = std::get_if<bool>(&value)) {
        return *boolean ? "true" : "false";
    }
    return std::holds_alternative<std::monostate>(value) ? "null" : "another list";
}

// Run before the other members are looked at, so a missing name is refused first. The name handed
// out is a view of the JSON's UTF-8 text, valid while the document is read; the record itself gets
// the converted text from Fields.
std::optional<Refusal> NameOf(const JsonValue& member, const RecordPlace& where,
                              std::string_view& name)
{
    if (member.type != Type::String) {
        return MemberRefusal(where.Text() + ".name", CatalogueText("must be given as a string"));
    }
    name = member.text;
    return std::nullopt;
}

// What a new partner starts with in the partner dialog, for the members left out.
void InitNewPartner(HostRecord& host)
{
    // This has to come first, as the lines below overwrite some of its values and add to its
    // flags.
    InitHostRecord(host);
    host.isdnService = static_cast<std::uint8_t>(NewPartnerServiceIndicator);
    host.isdnAddInfo = static_cast<std::uint8_t>(NewPartnerAddInfo);
    // The local number is held as a digit character, not as its value: a 3 would be stored as '3'.
    host.localTelno = static_cast<char>('0' + NewPartnerLocalTelno);
    host.flags = static_cast<std::uint16_t>(host.flags | HostChap | HostPap);
}

// Must run before Fields, which sets only the members given and leaves these starting values in
// the others.
void InitNewProfile(ProfileRecord& profile)
{
    InitProfileRecord(profile);
    StoreProfileChannels(profile, ProfileEntriesOf(nullptr));
}

} // namespace

RecordImport::RecordImport(Configuration& imported, Configuration& previous,
                           const WarningSink& noted)
    : config(imported), before(previous), earlier(imported), warnings(noted)
{
    // Done here and not in Local, so that a JSON without local settings still yields a record with
    // starting values.
    ResetSystemSettings(config.system);
}

// Works in two passes over the table: the first sets each given member, the second reads the
// record back. Row i of the table belongs to read.members[i] and given[i]. Members are set in the
// table's order, whatever order the JSON had.
template <typename Record>
std::optional<Refusal> RecordImport::Fields(const RecordRead& read, FieldTable<Record> table,
                                            const RecordPlace& where, Record& record)
{
    // Named only when refused: this runs for every member of every record.
    const auto refused = [&](std::string_view member, const std::string& text) {
        return MemberRefusal(where.Text() + "." + std::string(member), text);
    };
    if (read.unknown) {
        return refused(*read.unknown, "is no member of it");
    }
    if (read.twice) {
        return refused(*read.twice, "is given twice");
    }
    std::array<FieldValue, MostMembers> given;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FieldRow<Record>& row = table[i];
        const JsonValue& member = read.members[i];
        // An absent member keeps its starting value. A list of records is left to Numbers, which
        // fills it entry by entry.
        if (member.type == Type::Absent || row.kind == FieldKind::Records) {
            continue;
        }
        if (auto problem = ValueOf(member, read.controllers, row.kind, given[i])) {
            return refused(row.name, *problem);
        }
        if (auto problem = row.set(record, given[i])) {
            return refused(row.name, *problem);
        }
    }
    // A member that the others undo (an X.121 address with a PPP protocol) the file cannot
    // hold as given.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FieldRow<Record>& row = table[i];
        if (read.members[i].type == Type::Absent || row.kind == FieldKind::Records ||
            !row.givenBack) {
            continue;
        }
        // The comparison waits until all members are set, because a later row may change what an
        // earlier one stored.
        if (const FieldValue kept = row.get(record); kept != given[i]) {
            return refused(row.name, "cannot be kept with the record's other members: the file "
                                     "would hold " +
                                         Shown(kept));
        }
    }
    return std::nullopt;
}

void RecordImport::Warn(const RecordPlace& where, std::string_view name,
                        std::vector<FieldNote> notes)
{
    // Notes go out at once, so those of earlier records have been reported even when a later
    // record ends the import with a refusal.
    for (FieldNote& note : notes) {
        warnings({where.Text(), std::string(name), std::string(note.field), std::move(note.text)});
    }
}

std::optional<Refusal> RecordImport::Local(const RecordRead& read)
{
    const RecordPlace local{"local", std::nullopt};
    if (auto refused = Fields(read, LocalFields(), local, config.system)) {
        return refused;
    }
    // Discovery waits until the local settings have been accepted; a refusal above returns without
    // it.
    if (!controllers) {
        controllers.emplace();
        DiscoverControllers(*controllers);
    }
    Warn(local, "", DialogNotes(config.system, *controllers));
    return std::nullopt;
}

std::optional<Refusal> RecordImport::Profile(const RecordRead& read, const RecordPlace& where)
{
    const FieldTable<ProfileRecord> table = ProfileFields();
    std::string_view name;
    if (auto refused = NameOf(read.members[0], where, name)) {
        return refused;
    }
    // The record joins the configuration before it is checked, so after a refusal a half-filled
    // one stays there and the configuration must not be used.
    ProfileRecord& profile = config.profiles.emplace_back();
    InitNewProfile(profile);
    if (auto refused = Fields(read, table, where, profile)) {
        return refused;
    }
    // Comes after Fields because it compares names as the record stores them, not as the JSON
    // spells them.
    if (profileSections.Merges(profile.name, profileNames.contains(profile.name))) {
        return MemberRefusal(
            where.Text() + ".name",
            CatalogueText("a load would read its section as that of an earlier profile"));
    }
    // Partner looks profiles up in this set, which is why the profiles must be imported before the
    // partners.
    profileNames.insert(profile.name);
    Warn(where, name, DialogNotes(profile, config));
    return std::nullopt;
}

std::optional<Refusal> RecordImport::Numbers(const RecordRead& read, const RecordPlace& record,
                                             HostRecord& host)
{
    // The row's distance from the table's start is also its index in read.members. The table must
    // have a row "numbers", since FieldNamed gives null for a name it does not find.
    const std::size_t at =
        static_cast<std::size_t>(FieldNamed(PartnerFields(), "numbers") - PartnerFields().data());
    const JsonValue& list = read.members[at];
    // The type has to be tested before read.numbers is touched: ReadRecord clears that list only
    // when it reads a new one, so for a partner without numbers it may still hold those of the
    // partner before.
    if (list.type == Type::Absent) {
        return std::nullopt;
    }
    const auto where = [&] { return record.Text() + ".numbers"; };
    if (list.type != Type::Array) {
        return MemberRefusal(where(), CatalogueText("must be a list of phone numbers"));
    }
    const FieldTable<PhoneNumberEntry> table = PhoneNumberFields();
    // Numbers must be unique within one partner only; two partners may share one.
    numbers.clear();
    for (std::size_t i = 0; i < read.numbers.size(); ++i) {
        const NumberRead& entry = read.numbers[i];
        // Named only when refused, as the members of a record are.
        const auto member = [&] { return where() + "[" + std::to_string(i) + "]"; };
        if (entry.type != Type::Object) {
            return MemberRefusal(member(), CatalogueText("must be an object"));
        }
        if (entry.unknown || entry.twice) {
            return MemberRefusal(member() + "." +
                                     std::string(entry.unknown ? *entry.unknown : *entry.twice),
                                 entry.unknown ? CatalogueText("is no member of it")
                                               : CatalogueText("is given twice"));
        }
        if (entry.number.type == Type::Absent) {
            return MemberRefusal(member() + ".number", CatalogueText("must be given as a string"));
        }
        PhoneNumberEntry* stored = NewPhoneNumber(host.phoneNumbers);
        if (!stored) {
            throw std::bad_alloc(); // the command's end for every shortage, nothing saved
        }
        // Both directions are the starting value for an entry that gives none, so this must
        // precede the loop that sets the members.
        stored->direction = DirIncoming | DirOutgoing;
        // The order must match the rows of PhoneNumberFields, number first, just as
        // ReadPhoneNumbers takes row 0 for the number and the other for the direction.
        const JsonValue* values[] = {&entry.number, &entry.direction};
        for (std::size_t f = 0; f < table.size(); ++f) {
            FieldValue value;
            if (values[f]->type == Type::Absent) {
                continue;
            }
            auto problem = ValueOf(*values[f], {}, table[f].kind, value);
            if (!problem) {
                problem = table[f].set(*stored, value);
            }
            if (problem) {
                return MemberRefusal(member() + "." + std::string(table[f].name), *problem);
            }
        }
        // A read keeps one entry of a number, with the directions of all.
        if (!numbers.insert(std::string_view(stored->number)).second) {
            return MemberRefusal(member() + ".number", CatalogueText("is given twice"));
        }
    }
    // In the order given, which the save writes: a read groups them by direction, but one read
    // that merged two lines of a number keeps it where its first line was.
    return std::nullopt;
}

std::optional<Refusal> RecordImport::Partner(const RecordRead& read, const RecordPlace& where)
{
    const FieldTable<HostRecord> table = PartnerFields();
    std::string_view name;
    if (auto refused = NameOf(read.members[0], where, name)) {
        return refused;
    }
    HostRecord& host = config.hosts.emplace_back();
    InitNewPartner(host);
    if (auto refused = Fields(read, table, where, host)) {
        return refused;
    }
    const std::size_t password =
        static_cast<std::size_t>(FieldNamed(table, "ppp_password") - table.data());
    // Only a member left out borrows the earlier password; one given as null or as an empty string
    // is not absent and is handled by Fields. The lookup needs host.name, which Fields has set by
    // now.
    if (read.members[password].type == Type::Absent) {
        if (const HostRecord* known = before.ByName(host.name)) {
            host.pppPassword = known->pppPassword;
        }
    }
    if (auto refused = Numbers(read, where, host)) {
        return refused;
    }
    // The default profile may be named in any case without being in the JSON; another name must
    // belong to a profile already imported.
    if (!profileNames.contains(host.profile) &&
        !EqualsIgnoringCase(host.profile, DefaultProfileName)) {
        return MemberRefusal(where.Text() + ".profile", CatalogueText("names no profile"));
    }
    const std::span<HostRecord* const> named = earlier.Named(host.name);
    // The partner is already in config.hosts at this point, so it is excluded by address and
    // cannot count as its own namesake.
    const bool namedBefore = std::any_of(named.begin(), named.end(),
                                         [&](const HostRecord* other) { return other != &host; });
    if (partnerSections.Merges(host.name, namedBefore)) {
        return MemberRefusal(
            where.Text() + ".name",
            CatalogueText("a load would read its section as that of an earlier partner"));
    }
    Warn(where, name, DialogNotes(host, config, earlier));
    // Comes last, after the name check and the notes have used the index for the partners before
    // this one; without it later partners with the same name would go unnoticed.
    earlier.Appended(host);
    return std::nullopt;
}

} // namespace ndis
