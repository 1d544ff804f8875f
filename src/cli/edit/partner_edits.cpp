// Partner edits: the partner dialog's fields set from options, in the order given, then its OK.
#include "cli/bounded_line.h"
#include "cli/edit/option_setters.h"
#include "cli/edit/option_values.h"
#include "cli/edit/record_edits.h"
#include "config/cp1252.h"
#include "config/field_characters.h"
#include "config/format_limits.h"
#include "config/partner_rules.h"
#include "config/phone_number_rules.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"
#include "resources/catalogue.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <fstream>
#include <new>

namespace ndis {
namespace {

// What the partner dialog holds while options are applied: its entries and its working list;
// and what the command line's own options read: standard input, for a password file "-", and
// the phone numbers of every partner, counted when first asked.
struct PartnerForm
{
    // The setters write here and not to the record, so a refused edit leaves the configuration as
    // it was.
    PartnerEntries entries;
    PhoneNumbers numbers;
    // Null while a partner is being added.
    const HostRecord* edited;
    std::istream& input;
    const Configuration& config;
    // Refers to the count in RecordEdits, so one edit's count serves the next.
    std::optional<std::size_t>& numberTotal;
};

Refusal Own(std::string_view field, std::string text)
{
    return {{NoTableText, std::move(text)}, std::string(field)};
}

std::optional<Refusal> SetName(PartnerForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, NameCapacity, SectionNameEnd),
                form.entries.name);
}

std::optional<Refusal> SetIp(PartnerForm& form, const OptionView& option)
{
    // The false means that a partner's address cannot be set to "none".
    return Take(Octets(option.name, option.value, false), form.entries.octets);
}

std::optional<Refusal> SetCalls(PartnerForm& form, const OptionView& option)
{
    const std::string_view value = option.value;
    if (value == "both") {
        form.entries.directions = {true, true};
    } else if (value == "in" || value == "out") {
        // The first member is for calls out, the second for calls in: "in" gives {false, true}.
        form.entries.directions = {value == "out", value == "in"};
        // The callback box clears as soon as one direction is left.
        form.entries.callback = false;
    } else {
        return BadValue("calls", value, CatalogueText("in, out or both"));
    }
    return std::nullopt;
}

std::optional<Refusal> SetCallback(PartnerForm& form, const OptionView& option)
{
    bool callback = false;
    if (auto refused = Take(YesNo("callback", option.value), callback)) {
        return refused;
    }
    // Judged by the directions so far, so order counts: on a partner with one direction "--calls
    // both --callback yes" works, and the reverse order is refused.
    if (callback && !CallbackAllowed(form.entries.directions)) {
        return Own("callback",
                   CatalogueText("--callback yes needs calls both ways (--calls both)"));
    }
    form.entries.callback = callback;
    return std::nullopt;
}

// A listed service by its name, or the two numbers as the dialog's fields take them.
std::optional<Refusal> SetService(PartnerForm& form, const OptionView& option)
{
    const std::string_view value = option.value;
    PartnerEntries& entries = form.entries;
    const std::size_t slash = value.find('/');
    // A slash means the two numbers, as in "7/0"; such text is not looked up as a name.
    if (slash != std::string_view::npos) {
        std::int32_t indicator = 0;
        std::int32_t addInfo = 0;
        // Both numbers are read into locals first, so a bad second one does not leave the first
        // stored.
        if (auto refused = Take(Number("service", value.substr(0, slash), 1, 16), indicator)) {
            return BadValue("service", value,
                            CatalogueText("a service name or SI/AI (1-16/0-255)"));
        }
        if (auto refused = Take(Number("service", value.substr(slash + 1), 0, 255), addInfo)) {
            return BadValue("service", value,
                            CatalogueText("a service name or SI/AI (1-16/0-255)"));
        }
        entries.serviceIndicator = indicator;
        entries.addInfo = addInfo;
        return std::nullopt;
    }
    std::uint8_t indicator = 0;
    std::uint8_t addInfo = 0;
    const std::string text = Utf8ToCp1252(value).value_or(std::string());
    // The name is looked up in Windows-1252 and without the blanks around it.
    if (!IsdnServiceFromText(TrimBlanks(text), indicator, addInfo)) {
        return Refusal{FormatMessage(TextIsdnSettingsIncorrect), "service"};
    }
    entries.serviceIndicator = indicator;
    entries.addInfo = addInfo;
    return std::nullopt;
}

std::optional<Refusal> SetEaz(PartnerForm& form, const OptionView& option)
{
    std::optional<std::int32_t> eaz;
    if (auto refused = Take(NumberOrOff("eaz", option.value, 0, 9, "none"), eaz)) {
        return refused;
    }
    form.entries.localTelno = eaz;
    return std::nullopt;
}

std::optional<Refusal> SetProfile(PartnerForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, NameCapacity, ProfileNameEnds),
                form.entries.profile);
}

// The dialog's display text at the chosen speed, else a keyword of the file, which brings its
// speed with it; any other text is left for OK to refuse, as the dialog does.
std::optional<Refusal> SetProtocol(PartnerForm& form, const OptionView& option)
{
    PartnerEntries& entries = form.entries;
    std::string text;
    if (auto refused = Take(FieldText("protocol", option.value, ProtocolTextCapacity), text)) {
        return refused;
    }
    const std::string_view trimmed = TrimBlanks(text);
    // The current speed takes part in the first lookup, so the same text may match at one speed
    // and not at the other. Only a text without a match is tried as a keyword.
    if (FindProtocolByText(trimmed, entries.lineSpeed56k) < 0) {
        const int keyword = FindProtocol(trimmed);
        if (keyword >= 0) {
            const ProtocolEntry& row = ProtocolTable[static_cast<std::size_t>(keyword)];
            text = StringText(row.textId);
            // An asynchronous protocol leaves the speed as chosen; any other sets it both ways, to
            // 56k or back to 64k. A --speed given later still overrides it.
            if (!(row.flags & ProtoAsync)) {
                entries.lineSpeed56k = (row.flags & Proto56k) != 0;
            }
        }
    }
    entries.protocolText = text;
    return std::nullopt;
}

std::optional<Refusal> SetSpeed(PartnerForm& form, const OptionView& option)
{
    if (option.value != "64" && option.value != "56") {
        return BadValue("speed", option.value, "64 or 56");
    }
    form.entries.lineSpeed56k = option.value == "56";
    return std::nullopt;
}

std::optional<Refusal> SetX121(PartnerForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, AddressCapacity, {}, DecimalDigits),
                form.entries.x121Address);
}

std::optional<Refusal> SetPppId(PartnerForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, AddressCapacity, CommentStart),
                form.entries.pppId);
}

std::optional<Refusal> ReadPasswordFile(std::istream& input, std::string_view path,
                                        std::string& password)
{
    // A source without a line holds no password: an empty file, or standard input that an edit
    // script has used up. Only its first line is read, and only so far: a password is short.
    constexpr std::size_t PasswordLineLimit = 1024;
    std::ifstream file;
    if (path != "-") {
        // Binary mode keeps the bytes as they are on every platform; the carriage return of a CRLF
        // line is taken off below.
        file.open(std::string(path), std::ios::binary);
    }
    // "-" reads from the stream RecordEdits was given, so it goes on from wherever the last read
    // of that stream stopped.
    std::istream& source = path == "-" ? input : file;
    const LineRead read =
        source ? ReadBoundedLine(source, PasswordLineLimit, password) : LineRead::Failed;
    if (read == LineRead::TooLong) {
        return Own("ppp_password_file",
                   FormatText(CatalogueText("the first line of %s is longer than %zu bytes"),
                              std::string(path).c_str(), std::size_t{PasswordLineLimit}));
    }
    if (read != LineRead::Line) {
        return Own("ppp_password_file",
                   FormatText(CatalogueText("cannot read %s"), std::string(path).c_str()));
    }
    // Just one carriage return is removed, and a line of nothing else leaves an empty password.
    if (password.ends_with('\r')) {
        password.pop_back();
    }
    return std::nullopt;
}

std::optional<Refusal> SetPasswordFile(PartnerForm& form, const OptionView& option)
{
    std::string password;
    if (auto refused = ReadPasswordFile(form.input, option.value, password)) {
        return refused;
    }
    // The refusal names ppp_password, as the fault then lies in the text read and not in the file
    // option. On a refusal the form keeps its old password.
    return Take(FieldText("ppp_password", password, AddressCapacity, CommentStart),
                form.entries.pppPassword);
}

// CHAP or PAP, by the entry's member. Without authentication the line identification is always
// checked.
std::optional<Refusal> SetAuthentication(PartnerForm& form, const OptionView& option,
                                         bool PartnerEntries::*method)
{
    PartnerEntries& entries = form.entries;
    if (auto refused = Take(YesNo(option.name, option.value), entries.*method)) {
        return refused;
    }
    // Runs after the new value is in: with CHAP on, PAP off and the check off, "--chap no" leaves
    // no authentication and turns the check back on.
    entries.noLineIdCheck = entries.noLineIdCheck && Authenticated(entries.chap, entries.pap);
    return std::nullopt;
}

std::optional<Refusal> SetChap(PartnerForm& form, const OptionView& option)
{
    return SetAuthentication(form, option, &PartnerEntries::chap);
}

std::optional<Refusal> SetPap(PartnerForm& form, const OptionView& option)
{
    return SetAuthentication(form, option, &PartnerEntries::pap);
}

std::optional<Refusal> SetLineIdCheck(PartnerForm& form, const OptionView& option)
{
    bool on = false;
    if (auto refused = Take(YesNo(option.name, option.value), on)) {
        return refused;
    }
    // The option is positive and the member negative: "no" stores true. For a partner without
    // authentication, --chap yes or --pap yes has to stand before it.
    if (!on && !Authenticated(form.entries.chap, form.entries.pap)) {
        return Own(option.name, CatalogueText("--line-id-check no needs CHAP or PAP"));
    }
    form.entries.noLineIdCheck = !on;
    return std::nullopt;
}

// "in:", "out:" or nothing (both directions) before the number.
std::uint8_t SplitDirection(std::string_view& value)
{
    // The prefix is cut from the caller's view: "in:0123" leaves "0123".
    if (value.starts_with("in:")) {
        value.remove_prefix(3);
        return DirIncoming;
    }
    if (value.starts_with("out:")) {
        value.remove_prefix(4);
        return DirOutgoing;
    }
    return DirIncoming | DirOutgoing;
}

std::size_t NumbersOfOthers(PartnerForm& form)
{
    // The partners are walked once; after that EditPartner and PartnerDelete keep the total right,
    // which spares a walk for every number added.
    if (!form.numberTotal) {
        form.numberTotal = 0;
        for (const HostRecord& host : form.config.hosts) {
            *form.numberTotal += host.phoneNumbers.size();
        }
    }
    // The edited partner's stored numbers are taken out because the form's list stands for them:
    // 10 in all with 3 of its own leaves 7, and the caller passes the form's present count beside
    // it.
    return *form.numberTotal - (form.edited ? form.edited->phoneNumbers.size() : 0);
}

std::optional<Refusal> AddNumber(PartnerForm& form, const OptionView& option)
{
    std::string_view value = option.value;
    const std::uint8_t direction = SplitDirection(value);
    std::string number;
    if (auto refused = Take(
            FieldText("add_number", value, PhoneNumberCapacity, {}, PhoneNumberChars), number)) {
        return refused;
    }
    if (!MayAddPhoneNumber(NumbersOfOthers(form), form.numbers.size())) {
        return Refusal{FormatMessage(TextTooManyPhoneNumbers, static_cast<int>(PhoneNumberLimit)),
                       "add_number"};
    }
    // Only an entry equal in both number and direction turns a problem into success; the same
    // number kept for another direction is still refused.
    if (const auto problem = CheckPhoneNumber(form.numbers, nullptr, false, number)) {
        // The number as it stands already is nothing to add.
        for (const PhoneNumberEntry& entry : form.numbers) {
            if (entry.number == number && entry.direction == direction) {
                return std::nullopt;
            }
        }
        return Refusal{problem->message, "add_number"};
    }
    // A shortage ends the command as every other does: the dialog's "Memory low!" would read
    // as a refusal of the number.
    if (!StorePhoneNumber(form.numbers, nullptr, false, number, direction)) {
        throw std::bad_alloc();
    }
    return std::nullopt;
}

std::optional<Refusal> DeleteNumber(PartnerForm& form, const OptionView& option)
{
    // A number that is not in the list, or that the code page cannot hold, is passed over: after
    // the edit it is absent either way.
    const std::optional<std::string> number = Utf8ToCp1252(option.value);
    if (number) {
        if (const PhoneNumberEntry* entry = FindPhoneNumber(form.numbers, *number)) {
            DeletePhoneNumber(form.numbers, entry);
        }
    }
    return std::nullopt;
}

// The names are those of the options with '_'. `create` is not among them: it reaches PartnerSet
// as an argument.
constexpr OptionSetter<PartnerForm> PartnerSetters[] = {
    {"name", SetName},
    {"ip", SetIp},
    {"calls", SetCalls},
    {"callback", SetCallback},
    {"service", SetService},
    {"eaz", SetEaz},
    {"profile", SetProfile},
    {"protocol", SetProtocol},
    {"speed", SetSpeed},
    {"x121", SetX121},
    {"ppp_id", SetPppId},
    {"ppp_password_file", SetPasswordFile},
    {"chap", SetChap},
    {"pap", SetPap},
    {"line_id_check", SetLineIdCheck},
    {"add_number", AddNumber},
    {"delete_number", DeleteNumber},
};

} // namespace

// Gives three answers: a refusal when the name is ambiguous, otherwise the partner in `found`, or
// null there when nobody has the name. A caller must look at both.
std::optional<Refusal> FindPartner(PartnerIndex& index, std::string_view typed, HostRecord*& found)
{
    found = nullptr;
    const std::optional<std::string> name = Utf8ToCp1252(typed);
    if (!name) {
        return std::nullopt; // no record holds a name the code page cannot
    }
    const std::span<HostRecord* const> named = index.Named(*name);
    // An exact match comes first: with "Office" and "OFFICE" stored, "OFFICE" finds the second and
    // "office" is refused as ambiguous.
    for (HostRecord* host : named) {
        if (host->name == *name) {
            found = host;
            return std::nullopt;
        }
    }
    if (named.size() > 1) {
        return Refusal{
            {NoTableText, FormatText(CatalogueText("the name matches partners %s and %s ignoring "
                                                   "case; give one of them exactly"),
                                     std::string(std::string_view(named[0]->name)).c_str(),
                                     std::string(std::string_view(named[1]->name)).c_str())},
            "name"};
    }
    // With a single candidate its case does not matter.
    found = named.empty() ? nullptr : named.front();
    return std::nullopt;
}

std::optional<Refusal> RecordEdits::FindPartner(std::string_view typed, HostRecord*& found)
{
    return ndis::FindPartner(index, typed, found);
}

std::vector<std::string_view> PartnerSetterNames()
{
    return SetterNames<PartnerForm>(PartnerSetters);
}

// Works in three stages: fill a form from the partner or the defaults, apply the options and check
// the result, then store it. The configuration changes only in the last stage. A way out added
// between the copying of the phone list and the store must free that list, as the refusals there
// do.
std::optional<Refusal> RecordEdits::EditPartner(HostRecord* partner, std::string_view name,
                                                OptionViews options)
{
    PartnerForm form{PartnerEntriesOf(partner), {}, partner, input, config, numberTotal};
    // A copy, so that numbers added or deleted in a refused edit leave the partner's own list
    // alone.
    if (partner && !CopyPhoneList(partner->phoneNumbers, form.numbers)) {
        throw std::bad_alloc();
    }
    if (!partner) {
        // The name goes through the same setter as --name, which may still replace it afterwards.
        if (auto refused = SetName(form, {"name", name})) {
            return refused;
        }
    }
    for (const OptionView& option : options) {
        if (auto refused = ApplyOption<PartnerForm>(PartnerSetters, form, option)) {
            DeletePhoneList(form.numbers);
            return refused;
        }
    }
    PartnerEntries& entries = form.entries;
    // The number setters change only the list, so the count in the entries is set here, before the
    // check.
    entries.phoneNumberCount = form.numbers.size();
    if (const auto problem = CheckPartnerEntries(config, partner, entries, index)) {
        DeletePhoneList(form.numbers);
        return Refusal{problem->message, std::string(PartnerFieldName(problem->field))};
    }
    // The old values are copied now because the store overwrites them in the record; the total and
    // the index need them below.
    const std::size_t numbersBefore = partner ? partner->phoneNumbers.size() : 0;
    const std::string nameBefore = partner ? std::string(std::string_view(partner->name)) : "";
    const IpAddress addressBefore = partner ? partner->ipAddress : IpAddress{};
    if (partner) {
        // Called only after the checks have passed, so a refused edit leaves the journal alone. A
        // new partner adds a record, so the bytes of the start must be kept whole first.
        journal.Partner(*partner);
    } else {
        journal.KeepStart();
    }
    HostRecord* stored = StorePartnerEntries(config, partner, std::move(entries), form.numbers);
    if (!stored) {
        DeletePhoneList(form.numbers);
        throw std::bad_alloc();
    }
    // The difference may wrap and the sum wraps back: a total of 12 with 3 numbers before and 2
    // after gives 11.
    if (numberTotal) {
        *numberTotal += stored->phoneNumbers.size() - numbersBefore;
    }
    // One update is enough: a rename invalidates the index, with or without a new address.
    if (!partner) {
        index.Appended(*stored);
    } else if (stored->name != nameBefore) {
        index.Invalidate();
    } else if (stored->ipAddress != addressBefore) {
        index.Readdressed(*stored, addressBefore);
    }
    return std::nullopt;
}

std::optional<Refusal> RecordEdits::PartnerAdd(std::string_view name, OptionViews options)
{
    return EditPartner(nullptr, name, options);
}

// `create` acts only when the name finds nobody; a single partner that differs from it in case is
// edited, not doubled.
std::optional<Refusal> RecordEdits::PartnerSet(std::string_view name, OptionViews options,
                                               bool create)
{
    HostRecord* partner = nullptr;
    // An ambiguous name is refused even with `create`.
    if (auto refused = FindPartner(name, partner)) {
        return refused;
    }
    if (!partner && create) {
        return PartnerAdd(name, options);
    }
    if (!partner) {
        const std::string shown = Utf8ToCp1252(name).value_or("?");
        return Refusal{
            {NoTableText, FormatText(CatalogueText("no partner is named %s"), shown.c_str())},
            "name"};
    }
    return EditPartner(partner, name, options);
}

std::optional<Refusal> RecordEdits::PartnerDelete(std::string_view name)
{
    HostRecord* partner = nullptr;
    if (auto refused = FindPartner(name, partner)) {
        return refused;
    }
    // Deleting a partner that is not there succeeds and changes nothing.
    if (partner) {
        // The total, the index and the journal are dealt with while the record still exists: its
        // count is read here, and KeepStart has to write the start with it.
        if (numberTotal) {
            *numberTotal -= partner->phoneNumbers.size();
        }
        index.Invalidate();
        journal.KeepStart();
        DeleteHost(config, partner);
        config.changed = true;
    }
    return std::nullopt;
}

} // namespace ndis
