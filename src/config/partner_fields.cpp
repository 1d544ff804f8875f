// The fields of a partner and of its phone numbers. A getter gives what a save writes of the
// field, so that the JSON view says what the file holds.
#include "config/field_characters.h"
#include "config/field_values.h"
#include "config/format_limits.h"
#include "config/partner_rules.h"
#include "config/protocol_row.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"
#include "resources/strings.h"

#include <algorithm>
#include <charconv>

namespace ndis {
namespace {

using namespace field_values;
using H = HostRecord;
using enum FieldKind;

// The row of the partner's protocol; the X.75 row stands in for a keyword the table lacks, as
// the dialog shows it.
const ProtocolEntry& Protocol(const H& host)
{
    const ProtocolEntry* row = ProtocolRow(host.protocol);
    return row ? *row : ProtocolTable[0];
}

bool Ppp(const H& host)
{
    return (Protocol(host).flags & ProtoPpp) != 0;
}

bool X25(const H& host)
{
    return (Protocol(host).flags & ProtoX25) != 0;
}

// A PPP partner's ID and password are written only with CHAP or PAP.
bool KeepsPppLogin(const H& host)
{
    return Ppp(host) && Authenticated((host.flags & HostChap) != 0, (host.flags & HostPap) != 0);
}

CallDirections Directions(const H& host)
{
    return {(host.flags & HostOut) != 0, (host.flags & HostIn) != 0};
}

FieldProblem SetName(H& host, const FieldValue& value)
{
    const std::string& name = TextOf(value);
    if (auto problem = HeaderNameProblem(name)) {
        return problem;
    }
    host.name = name;
    return std::nullopt;
}

FieldProblem NameInDialog(const H& host)
{
    if (TrimBlanks(host.name).size() != std::string_view(host.name).size()) {
        return "the partner dialog trims the blanks at the ends of a name";
    }
    return std::nullopt;
}

FieldValue GetCalls(const H& host)
{
    const CallDirections calls = Directions(host);
    if (calls.establish && calls.accept) {
        return std::string("both");
    }
    if (calls.establish || calls.accept) {
        return std::string(calls.accept ? "in" : "out");
    }
    return {};
}

FieldProblem SetCalls(H& host, const FieldValue& value)
{
    const std::string& calls = TextOf(value);
    if (!IsNull(value) && calls != "in" && calls != "out" && calls != "both") {
        return "must be \"in\", \"out\", \"both\" or null";
    }
    SetFlag(host.flags, HostIn, calls == "in" || calls == "both");
    SetFlag(host.flags, HostOut, calls == "out" || calls == "both");
    return std::nullopt;
}

FieldProblem CallsInDialog(const H& host)
{
    const CallDirections calls = Directions(host);
    if (!calls.establish && !calls.accept) {
        return "the partner dialog stores calls both ways for a partner of neither";
    }
    return std::nullopt;
}

FieldProblem CallbackInDialog(const H& host)
{
    if ((host.flags & HostCallBack) && !CallbackAllowed(Directions(host))) {
        return "calling back needs calls both ways in the partner dialog";
    }
    return std::nullopt;
}

std::string ServicePair(const H& host)
{
    return std::to_string(host.isdnService) + "/" + std::to_string(host.isdnAddInfo);
}

FieldValue GetService(const H& host)
{
    return ServicePair(host);
}

// "SI/AI" as the file's two numbers, or the name of a listed service.
FieldProblem SetService(H& host, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        if (!IsdnServiceFromText(TrimBlanks(text), host.isdnService, host.isdnAddInfo)) {
            return "must be a listed service's name or SI/AI (1-16/0-255)";
        }
        return std::nullopt;
    }
    std::uint8_t numbers[2] = {};
    const std::string_view parts[2] = {std::string_view(text).substr(0, slash),
                                       std::string_view(text).substr(slash + 1)};
    const int highest[2] = {16, 255};
    for (int i = 0; i < 2; ++i) {
        unsigned number = 0;
        const auto [end, error] =
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), number);
        if (parts[i].empty() || error != std::errc() || end != parts[i].data() + parts[i].size() ||
            number < static_cast<unsigned>(i == 0 ? 1 : 0) ||
            number > static_cast<unsigned>(highest[i])) {
            return "must be a listed service's name or SI/AI (1-16/0-255)";
        }
        numbers[i] = static_cast<std::uint8_t>(number);
    }
    host.isdnService = numbers[0];
    host.isdnAddInfo = numbers[1];
    return std::nullopt;
}

FieldProblem ServiceInDialog(const H& host)
{
    std::string text;
    if (!IsdnServiceText(host.isdnService, host.isdnAddInfo, text)) {
        return "the partner dialog lists no service " + ServicePair(host);
    }
    return std::nullopt;
}

FieldValue GetEaz(const H& host)
{
    if (host.localTelno == '\0') {
        return {};
    }
    return std::int64_t{host.localTelno - '0'};
}

FieldProblem SetEaz(H& host, const FieldValue& value)
{
    if (IsNull(value)) {
        host.localTelno = '\0';
        return std::nullopt;
    }
    return InRange(value, 0, 9,
                   [&](std::int64_t digit) { host.localTelno = static_cast<char>('0' + digit); });
}

FieldProblem SetProfile(H& host, const FieldValue& value)
{
    // Whether the profile is there is the import's to tell: it depends on the other records.
    if (auto problem = FileTextProblem(TextOf(value), NameCapacity, SectionNameEnd)) {
        return problem;
    }
    host.profile = TextOf(value);
    return std::nullopt;
}

FieldValue GetSpeed(const H& host)
{
    return std::int64_t{(Protocol(host).flags & Proto56k) ? 56 : 64};
}

// The speed moves the partner to its protocol's row at that speed, as the dialog's speed
// buttons do; a protocol for either speed stays.
FieldProblem SetSpeed(H& host, const FieldValue& value)
{
    const std::optional<std::int64_t> speed = NumberOf(value);
    if (speed != 56 && speed != 64) {
        return "must be 56 or 64";
    }
    const ProtocolEntry& row = Protocol(host);
    if (OfferedAtSpeed(row, *speed == 56)) {
        return std::nullopt;
    }
    const int moved = FindProtocolByText(StringText(row.textId), *speed == 56);
    if (moved >= 0) {
        host.protocol = ProtocolTable[static_cast<std::size_t>(moved)].keyword;
    }
    return std::nullopt;
}

FieldValue GetProtocol(const H& host)
{
    return std::string(ProtocolRow(host.protocol) ? std::string_view(host.protocol)
                                                  : ProtocolTable[0].keyword);
}

// A keyword of the file, kept in the letter case given, or a display text at the partner's
// speed (which `speed`, coming first, has set), else at the other.
FieldProblem SetProtocol(H& host, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (FindProtocol(text) >= 0) {
        host.protocol = text;
        return std::nullopt;
    }
    const bool at56k = (Protocol(host).flags & Proto56k) != 0;
    int shown = FindProtocolByText(TrimBlanks(text), at56k);
    if (shown < 0) {
        shown = FindProtocolByText(TrimBlanks(text), !at56k);
    }
    if (shown < 0) {
        return "must be a protocol's keyword or its name";
    }
    host.protocol = ProtocolTable[static_cast<std::size_t>(shown)].keyword;
    return std::nullopt;
}

// The partner's X.121 address and its PPP ID share one stored field, which the file holds for
// an X.25 or a PPP protocol only.
FieldValue GetX121(const H& host)
{
    return std::string(X25(host) ? std::string_view(host.partnerAddress) : "");
}

FieldProblem SetX121(H& host, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (auto problem = FileTextProblem(text, AddressCapacity)) {
        return problem;
    }
    if (X25(host)) {
        host.partnerAddress = text;
    } else if (!text.empty()) {
        return "is kept only with an X.25 protocol";
    }
    return std::nullopt;
}

FieldValue GetPppId(const H& host)
{
    return std::string(KeepsPppLogin(host) ? std::string_view(host.partnerAddress) : "");
}

FieldProblem SetPppId(H& host, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (auto problem = FileTextProblem(text, AddressCapacity)) {
        return problem;
    }
    if (Ppp(host)) {
        host.partnerAddress = text;
    } else if (!text.empty()) {
        return "is kept only with a PPP protocol";
    }
    return std::nullopt;
}

FieldValue GetPassword(const H& host)
{
    return std::string(KeepsPppLogin(host) ? std::string_view(host.pppPassword) : "");
}

FieldProblem SetPassword(H& host, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (auto problem = FileTextProblem(text, AddressCapacity)) {
        return problem;
    }
    host.pppPassword = text;
    return std::nullopt;
}

// A box of the PPP settings: stored for a PPP protocol; another protocol shows it checked.
template <std::uint16_t Flag, bool Inverted> FieldValue GetPppBox(const H& host)
{
    return !Ppp(host) || (((host.flags & Flag) != 0) != Inverted);
}

template <std::uint16_t Flag, bool Inverted>
FieldProblem SetPppBox(H& host, const FieldValue& value)
{
    const bool on = IsTrue(value);
    if (!Ppp(host)) {
        return on ? std::nullopt : FieldProblem("is kept only with a PPP protocol");
    }
    SetFlag(host.flags, Flag, on != Inverted);
    return std::nullopt;
}

FieldProblem LineIdCheckInDialog(const H& host)
{
    const bool chap = (host.flags & HostChap) != 0;
    const bool pap = (host.flags & HostPap) != 0;
    if (Ppp(host) && (host.flags & HostInsecure) && !Authenticated(chap, pap)) {
        return "leaving the line identification unchecked needs CHAP or PAP in the partner "
               "dialog";
    }
    return std::nullopt;
}

FieldValue Unread(const H&)
{
    return {};
}

FieldProblem Unset(H&, const FieldValue&)
{
    return "is read by the import itself";
}

constexpr FieldRow<H> Partner[] = {
    {"name", Text, "name", "NEW", "rename the partner (set)",
     [](const H& h) -> FieldValue { return std::string(std::string_view(h.name)); }, SetName,
     NameInDialog},
    {"ip", TextOrNull, "ipAddress", "ADDRESS", "its IP address",
     [](const H& h) { return AddressValue(h.ipAddress); },
     [](H& h, const FieldValue& v) { return SetAddress(h.ipAddress, v); }},
    {"calls", TextOrNull, "flags: HostIn, HostOut", "in|out|both", "the calls it takes part in",
     GetCalls, SetCalls, CallsInDialog},
    {"callback", Boolean, "flags: HostCallBack", "yes|no", "call back (needs calls both ways)",
     [](const H& h) -> FieldValue { return (h.flags & HostCallBack) != 0; },
     [](H& h, const FieldValue& v) -> FieldProblem {
         SetFlag(h.flags, HostCallBack, IsTrue(v));
         return std::nullopt;
     },
     CallbackInDialog},
    {"service", Text, "isdnService, isdnAddInfo", "TEXT|SI/AI",
     "the ISDN service, by name or as\nservice indicator/additional info", GetService, SetService,
     ServiceInDialog, nullptr, false},
    {"eaz", NumberOrNull, "localTelno", "0-9|none", "the local number suffix", GetEaz, SetEaz},
    {"profile", Text, "profile", "NAME", "the connection profile",
     [](const H& h) -> FieldValue { return std::string(std::string_view(h.profile)); }, SetProfile},
    // Before the protocol: a protocol named by its display text is found at the speed.
    {"speed", Number, "protocol (its row's speed)", "64|56", "the line speed in kbit/s", GetSpeed,
     SetSpeed},
    {"protocol", Text, "protocol", "TEXT", "the protocol, by its name or keyword", GetProtocol,
     SetProtocol, nullptr, nullptr, false},
    {"x121", Text, "partnerAddress (X.25)", "DIGITS", "the partner's X.121 address (X.25)", GetX121,
     SetX121},
    {"ppp_id", Text, "partnerAddress (PPP)", "ID", "the partner's PPP ID", GetPppId, SetPppId},
    // The option reads it from a file: a password on the command line is seen by every user.
    {"ppp_password", Text, "pppPassword", "", "", GetPassword, SetPassword, nullptr, nullptr, true,
     true, FieldUse::Dialog},
    {"chap", Boolean, "flags: HostChap", "yes|no", "authenticate with CHAP (PPP)",
     GetPppBox<HostChap, false>, SetPppBox<HostChap, false>},
    {"pap", Boolean, "flags: HostPap", "yes|no", "authenticate with PAP (PPP)",
     GetPppBox<HostPap, false>, SetPppBox<HostPap, false>},
    {"line_id_check", Boolean, "flags: HostInsecure", "yes|no",
     "check the caller's line identification", GetPppBox<HostInsecure, true>,
     SetPppBox<HostInsecure, true>, LineIdCheckInDialog},
    // The options --add-number and --delete-number edit the list one number at a time.
    {"numbers", Records, "phoneNumbers", "", "", Unread, Unset, nullptr, nullptr, true, false,
     FieldUse::Dialog},
};

using N = PhoneNumberEntry;

FieldProblem SetNumber(N& entry, const FieldValue& value)
{
    // An empty number is what a read leaves of one without a dial character: the save leaves
    // it out but counts it, as it does a number of neither direction.
    const std::string& number = TextOf(value);
    // The reader drops every other character.
    if (!std::all_of(number.begin(), number.end(), IsDialCharacter)) {
        return "can hold only digits and # * s S @ - /";
    }
    if (number.size() > PhoneNumberCapacity) {
        return "holds at most " + std::to_string(PhoneNumberCapacity) + " characters";
    }
    entry.number = number;
    return std::nullopt;
}

FieldValue GetDirection(const N& entry)
{
    const bool in = (entry.direction & DirIncoming) != 0;
    const bool out = (entry.direction & DirOutgoing) != 0;
    if (!in && !out) {
        return {};
    }
    return std::string(in && out ? "both" : in ? "in" : "out");
}

FieldProblem SetDirection(N& entry, const FieldValue& value)
{
    const std::string& direction = TextOf(value);
    if (!IsNull(value) && direction != "in" && direction != "out" && direction != "both") {
        return "must be \"in\", \"out\", \"both\" or null";
    }
    const bool in = direction == "in" || direction == "both";
    const bool out = direction == "out" || direction == "both";
    entry.direction = static_cast<std::uint8_t>((in ? DirIncoming : 0) | (out ? DirOutgoing : 0));
    return std::nullopt;
}

constexpr FieldRow<N> PhoneNumber[] = {
    {"number", Text, "number", "", "",
     [](const N& n) -> FieldValue { return std::string(std::string_view(n.number)); }, SetNumber},
    {"direction", TextOrNull, "direction", "", "", GetDirection, SetDirection},
};

} // namespace

std::string_view PartnerFieldName(PartnerField field)
{
    switch (field) {
    case PartnerField::Name:
        return "name";
    case PartnerField::IpOctet1:
    case PartnerField::IpOctet2:
    case PartnerField::IpOctet3:
    case PartnerField::IpOctet4:
        return "ip";
    case PartnerField::Profile:
        return "profile";
    case PartnerField::Service:
        return "service";
    case PartnerField::Protocol:
        return "protocol";
    case PartnerField::X121Address:
        return "x121";
    case PartnerField::PppId:
        return "ppp_id";
    case PartnerField::PhoneNumberList:
        return "numbers";
    }
    return "name";
}

std::vector<FieldNote> DialogNotes(const HostRecord& partner, Configuration& config,
                                   PartnerFinder& finder)
{
    std::vector<FieldNote> notes = RowNotes(FieldTable<HostRecord>(Partner), partner);
    // Then the first of OK's checks that fails, unless a field's own limit said it already.
    if (auto problem = CheckPartnerEntries(config, &partner, PartnerEntriesOf(&partner), finder)) {
        AddNote(notes, PartnerFieldName(problem->field), std::move(problem->message.text));
    }
    return notes;
}

FieldTable<HostRecord> PartnerFields()
{
    return Partner;
}

FieldTable<PhoneNumberEntry> PhoneNumberFields()
{
    return PhoneNumber;
}

} // namespace ndis
