/*
 * Turns a stored partner into the entries a dialog edits, checks those entries and writes them
 * back, along with the rules for its buttons, lists and profile deletion. PartnerEntriesOf fills
 * the entries, CheckPartnerEntries gives the first problem or nothing, and StorePartnerEntries
 * must follow a passed check, since it uses the protocol lookup and the octets without testing
 * them again. WithBoxRules runs both when a stored partner is read and when entries are stored, so
 * both ends agree on which boxes may be set together. Storing a partner and deleting a profile
 * both set the changed flag of the shared Configuration.
 */
#include "config/partner_rules.h"

#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <algorithm>
#include <new>
#include <utility>

namespace ndis {

namespace {

// The partners other than the edited one that a deletion question lists by name.
constexpr std::size_t ListedProfileUsers = 10;

std::string Trimmed(std::string_view text)
{
    return std::string(TrimBlanks(text));
}

std::optional<PartnerEntryProblem> Problem(Message message, PartnerField field)
{
    return PartnerEntryProblem{std::move(message), field};
}

// Relies on the four IpOctet values following one another in PartnerField: index 2 gives IpOctet3.
PartnerField Octet(std::size_t index)
{
    return static_cast<PartnerField>(static_cast<int>(PartnerField::IpOctet1) +
                                     static_cast<int>(index));
}

// Walks the list, as the dialog does.
class ListFinder final : public PartnerFinder
{
public:
    explicit ListFinder(Configuration& searched) : config(searched) {}
    HostRecord* ByName(std::string_view name) override { return FindHostByName(config, name); }
    HostRecord* ByIp(const IpAddress& address) override { return FindHostByIp(config, address); }

private:
    // Held by reference, so the configuration must outlive the finder.
    Configuration& config;
};

// The finder must return records of the same configuration as the edited one: a match counts as a
// duplicate unless it is the edited record itself, told by its address. With a null edited, for a
// new partner, any match is a duplicate.
std::optional<PartnerEntryProblem> CheckIdentity(PartnerFinder& finder, const HostRecord* edited,
                                                 const PartnerEntries& entries)
{
    const std::string name = Trimmed(entries.name);
    if (name.empty()) {
        return Problem(FormatMessage(TextNoPartnerName), PartnerField::Name);
    }
    const HostRecord* named = finder.ByName(name);
    if (named && named != edited) {
        return Problem(FormatMessage(TextPartnerExists, name.c_str()), PartnerField::Name);
    }
    // Comes before the address search, because AddressFromOctets and the message below use the
    // four octets as present and valid.
    if (const std::optional<std::size_t> octet = FirstInvalidOctet(entries.octets)) {
        return Problem(FormatMessage(TextIpAddressInvalid), Octet(*octet));
    }
    const HostRecord* sameAddress = finder.ByIp(AddressFromOctets(entries.octets));
    if (sameAddress && sameAddress != edited) {
        const std::string other(std::string_view(sameAddress->name));
        return Problem(FormatMessage(TextIpAddressExists, *entries.octets[0], *entries.octets[1],
                                     *entries.octets[2], *entries.octets[3], other.c_str()),
                       PartnerField::IpOctet1);
    }
    return std::nullopt;
}

// Looks the text up at the chosen speed, so a protocol's name can be known at 64 kbit/s and
// unknown at 56. The row's flags then decide which further entries are required.
std::optional<PartnerEntryProblem> CheckProtocol(const PartnerEntries& entries)
{
    const std::string protocolText = Trimmed(entries.protocolText);
    const int protocol = FindProtocolByText(protocolText, entries.lineSpeed56k);
    if (protocol < 0) {
        return Problem(FormatMessage(TextUnknownProtocol, protocolText.c_str()),
                       PartnerField::Protocol);
    }
    const std::uint8_t flags = ProtocolTable[static_cast<std::size_t>(protocol)].flags;
    if ((flags & ProtoX25) && TrimBlanks(entries.x121Address).empty()) {
        return Problem(FormatMessage(TextNoX121Address), PartnerField::X121Address);
    }
    // An empty ID passes when neither CHAP nor PAP is chosen, as nothing then authenticates with
    // it.
    if ((flags & ProtoPpp) && TrimBlanks(entries.pppId).empty() && (entries.chap || entries.pap)) {
        return Problem(FormatMessage(TextNoPppId), PartnerField::PppId);
    }
    // A PPP partner may go without numbers; for other protocols the list needs at least one.
    if (entries.phoneNumberCount == 0 && !(flags & ProtoPpp)) {
        return Problem(FormatMessage(TextNoPhoneNumberForPartner), PartnerField::PhoneNumberList);
    }
    return std::nullopt;
}

// The operands widen to int in the bit operations, hence the cast back. Clearing 0x4 in 0x5 leaves
// 0x1; the other bits stay as they were.
void SetFlag(std::uint16_t& flags, std::uint16_t flag, bool set)
{
    flags = static_cast<std::uint16_t>(set ? flags | flag : flags & ~flag);
}

void StoreProtocol(HostRecord& host, const PartnerEntries& entries)
{
    // The lookup must succeed: a result of -1 would become a huge index below. CheckProtocol makes
    // the same lookup with the same trimming and refuses unknown texts.
    const int protocol = FindProtocolByText(TrimBlanks(entries.protocolText), entries.lineSpeed56k);
    const ProtocolEntry& row = ProtocolTable[static_cast<std::size_t>(protocol)];
    host.protocol = row.keyword;
    // One field holds the partner's X.121 address or PPP ID, by protocol; a protocol with
    // neither leaves what was stored.
    if (row.flags & ProtoX25) {
        host.partnerAddress = TrimBlanks(entries.x121Address);
    }
    if (row.flags & ProtoPpp) {
        host.partnerAddress = TrimBlanks(entries.pppId);
        host.pppPassword = TrimBlanks(entries.pppPassword);
        SetFlag(host.flags, HostChap, entries.chap);
        SetFlag(host.flags, HostPap, entries.pap);
        SetFlag(host.flags, HostInsecure, entries.noLineIdCheck);
    }
}

} // namespace

PartnerEntries PartnerEntriesOf(const HostRecord* partner)
{
    PartnerEntries entries;
    // Both start checked and are overwritten only for a PPP partner, so a partner of another
    // protocol shows them checked if it is switched to PPP.
    entries.chap = true;
    entries.pap = true;
    if (!partner) {
        entries.serviceIndicator = NewPartnerServiceIndicator;
        entries.addInfo = NewPartnerAddInfo;
        entries.profile = DefaultProfileName;
        entries.localTelno = NewPartnerLocalTelno;
        entries.protocolText = StringText(TextProtocolX75);
        return entries;
    }
    entries.name = partner->name;
    for (std::size_t i = 0; i < entries.octets.size(); ++i) {
        entries.octets[i] = partner->ipAddress.octets[i];
    }
    entries.directions = {(partner->flags & HostOut) != 0, (partner->flags & HostIn) != 0};
    entries.callback = (partner->flags & HostCallBack) != 0;
    entries.serviceIndicator = partner->isdnService;
    entries.addInfo = partner->isdnAddInfo;
    entries.profile = partner->profile;
    // '\0' means no suffix and leaves the entry without a value; '7' becomes the number 7.
    if (partner->localTelno != '\0') {
        entries.localTelno = partner->localTelno - '0';
    }
    // The reader stores only keywords of the table; an X.75 row stands in for anything else.
    const ProtocolEntry& row =
        ProtocolTable[static_cast<std::size_t>(std::max(FindProtocol(partner->protocol), 0))];
    entries.protocolText = StringText(row.textId);
    entries.lineSpeed56k = (row.flags & Proto56k) != 0;
    if (row.flags & ProtoX25) {
        entries.x121Address = partner->partnerAddress;
    }
    if (row.flags & ProtoPpp) {
        entries.pppId = partner->partnerAddress;
        entries.pppPassword = partner->pppPassword;
        entries.chap = (partner->flags & HostChap) != 0;
        entries.pap = (partner->flags & HostPap) != 0;
        entries.noLineIdCheck = (partner->flags & HostInsecure) != 0;
    }
    entries.phoneNumberCount = partner->phoneNumbers.size();
    // A record can hold combinations the boxes don't allow, such as a partner of neither
    // direction, so the entries can differ from what is stored.
    return WithBoxRules(entries);
}

// The directions are settled first, because the callback depends on them: a callback with neither
// direction set becomes calls both ways and may stay, while with one direction it is cleared.
PartnerEntries WithBoxRules(PartnerEntries entries)
{
    if (!entries.directions.establish && !entries.directions.accept) {
        entries.directions = {true, true};
    }
    entries.callback = entries.callback && CallbackAllowed(entries.directions);
    entries.noLineIdCheck = entries.noLineIdCheck && Authenticated(entries.chap, entries.pap);
    return entries;
}

// Takes the boxes as they stand after the click. If only establish was checked and the click
// cleared it, both are now off, so accept is switched on; the box just clicked keeps its new
// state.
CallDirections AfterDirectionClick(CallDirections now, bool establishClicked)
{
    if (!now.establish && !now.accept) {
        (establishClicked ? now.accept : now.establish) = true;
    }
    return now;
}

std::vector<StringId> ListedIsdnServices()
{
    std::vector<StringId> textIds;
    for (const IsdnServiceEntry& row : IsdnServiceTable) {
        // Only a row whose range is a single value is listed, since a wider one does not say which
        // additional info to store.
        if (row.addInfoLow == row.addInfoHigh) {
            textIds.push_back(row.textId);
        }
    }
    return textIds;
}

// The numbers are positions in ProtocolTable, in table order, as ProtocolSettingsGroup takes them.
std::vector<int> ProtocolsOfferedAt(bool lineSpeed56k)
{
    std::vector<int> numbers;
    for (int number = 0; number < ProtocolCount; ++number) {
        if (OfferedAtSpeed(ProtocolTable[static_cast<std::size_t>(number)], lineSpeed56k)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

// The number is used as an index unchecked, so a failed lookup's -1 must not be passed. The result
// is 0 for a protocol with neither X.25 nor PPP settings.
std::uint8_t ProtocolSettingsGroup(int protocolNumber)
{
    return ProtocolTable[static_cast<std::size_t>(protocolNumber)].flags & (ProtoX25 | ProtoPpp);
}

std::optional<PartnerEntryProblem>
CheckPartnerEntries(Configuration& config, const HostRecord* edited, const PartnerEntries& entries)
{
    ListFinder finder(config);
    return CheckPartnerEntries(config, edited, entries, finder);
}

// Reports one problem at a time, in the order identity, profile, service, protocol. A caller
// checking many partners can pass a finder of its own in place of the walk through the list.
std::optional<PartnerEntryProblem> CheckPartnerEntries(Configuration& config,
                                                       const HostRecord* edited,
                                                       const PartnerEntries& entries,
                                                       PartnerFinder& finder)
{
    if (auto problem = CheckIdentity(finder, edited, entries)) {
        return problem;
    }
    const std::string profile = Trimmed(entries.profile);
    if (!IsKnownProfile(FindProfile(config, profile))) {
        return Problem(FormatMessage(TextUnknownProfile, profile.c_str()), PartnerField::Profile);
    }
    // Only whether the lookup succeeds matters here; the text is discarded.
    std::string serviceText;
    if (!IsdnServiceText(static_cast<std::uint8_t>(entries.serviceIndicator), entries.addInfo,
                         serviceText)) {
        return Problem(FormatMessage(TextIsdnSettingsIncorrect), PartnerField::Service);
    }
    return CheckProtocol(entries);
}

// A null edited adds a partner. Null is returned if there is no memory for the new record, before
// workingNumbers is touched, so the caller still has its numbers. On success the record takes over
// the working list by a swap.
HostRecord* StorePartnerEntries(Configuration& config, HostRecord* edited, PartnerEntries asEntered,
                                PhoneNumbers& workingNumbers)
{
    const PartnerEntries entries = WithBoxRules(std::move(asEntered));
    HostRecord* host = edited;
    if (!host) {
        try {
            host = &config.hosts.emplace_back();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        InitHostRecord(*host);
    }
    // The same name keeps its text, which an index of names may view.
    if (const std::string_view name = TrimBlanks(entries.name); host->name != name) {
        host->name = name;
    }
    host->ipAddress = AddressFromOctets(entries.octets);
    SetFlag(host->flags, HostIn, entries.directions.accept);
    SetFlag(host->flags, HostOut, entries.directions.establish);
    SetFlag(host->flags, HostCallBack, entries.callback);
    host->isdnService = static_cast<std::uint8_t>(entries.serviceIndicator & 0xFF);
    host->isdnAddInfo = static_cast<std::uint8_t>(entries.addInfo & 0xFF);
    host->profile = TrimBlanks(entries.profile);
    const std::int32_t telno = entries.localTelno.value_or(0);
    // 5 is stored as '5'; no value, 0 and numbers above 9 are stored as '\0'.
    host->localTelno = telno >= 1 && telno <= 9 ? static_cast<char>('0' + telno) : '\0';
    StoreProtocol(*host, entries);
    // Goes before the swap, which would otherwise hand the record's old numbers to the caller in
    // workingNumbers.
    DeletePhoneList(host->phoneNumbers);
    host->phoneNumbers.swap(workingNumbers);
    config.changed = true;
    return host;
}

// The limit covers the numbers of all partners together. The edited partner's stored numbers are
// left out because workingCount stands for them; counting both would reach the limit too early.
bool MayAddPhoneNumber(const Configuration& config, const HostRecord* edited,
                       std::size_t workingCount)
{
    std::size_t others = 0;
    for (const HostRecord& host : config.hosts) {
        if (&host != edited) {
            others += host.phoneNumbers.size();
        }
    }
    return MayAddPhoneNumber(others, workingCount);
}

bool MayAddPhoneNumber(std::size_t numbersOfOthers, std::size_t workingCount)
{
    // Strictly less, as the sum is taken before the addition: at one below the limit a last number
    // still fits.
    return numbersOfOthers + workingCount < PhoneNumberLimit;
}

ProfileButtonStates ProfileButtonsFor(Configuration& config, std::string_view profileName)
{
    const bool known = IsKnownProfile(FindProfile(config, profileName));
    // The second state is false for the default profile, in any letter case, since partners of a
    // deleted profile fall back to it.
    return {known, known && !EqualsIgnoringCase(profileName, DefaultProfileName)};
}

// The edited partner is skipped, so the question speaks only of others. Profile names are matched
// ignoring ASCII case, as elsewhere here.
Message ProfileDeletionQuestion(const Configuration& config, const ProfileRecord& profile,
                                const HostRecord* edited)
{
    const std::string name(std::string_view(profile.name));
    Message question = FormatMessage(TextDeleteProfileQuestion, name.c_str());
    std::string users;
    std::size_t count = 0;
    for (const HostRecord& host : config.hosts) {
        if (&host == edited || !EqualsIgnoringCase(host.profile, name)) {
            continue;
        }
        // Ten names are listed; the eleventh user found adds "..." and ends the search, so count
        // tells none from some but is no total.
        if (++count > ListedProfileUsers) {
            users += "...";
            break;
        }
        users += std::string_view(host.name);
        users += '\n';
    }
    question.text += count == 0 ? StringText(TextNoOtherPartnerUsesProfile)
                                : StringText(TextPartnersUsingProfile) + users;
    return question;
}

// Partners are moved to the default profile before the record goes, so none is left naming a
// deleted profile. This includes the partner being edited, whose open entries the caller must
// update itself.
void DeleteProfileForEveryPartner(Configuration& config, const ProfileRecord* profile)
{
    const std::string name(std::string_view(profile->name));
    for (HostRecord& host : config.hosts) {
        if (EqualsIgnoringCase(host.profile, name)) {
            host.profile = DefaultProfileName;
        }
    }
    DeleteProfile(config, profile);
    config.changed = true;
}

// Adds a record named as the default without looking for an existing one, and leaves
// config.changed as it was. Returns null when memory runs out.
ProfileRecord* AppendDefaultProfileRecord(Configuration& config)
{
    try {
        ProfileRecord& profile = config.profiles.emplace_back();
        InitProfileRecord(profile);
        profile.name = DefaultProfileName;
        return &profile;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace ndis
