#pragma once

#include "config/entry_problem.h"
#include "config/ip_entry.h"
#include "config/model.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ndis {

// The rules of the partner dialog that need no window: what it offers, what OK checks and how
// it stores a partner. The dialog reads its controls into PartnerEntries, asks here, and shows
// the message and the focus it is told.

// The calls a partner takes part in, as the two direction boxes show them.
struct CallDirections
{
    bool establish = true;
    bool accept = true;
};

// The boxes after a click on one of them, which has toggled already: the last checked box cannot
// be cleared, its check moves to the other box instead.
CallDirections AfterDirectionClick(CallDirections now, bool establishClicked);

// Calling back needs calls both ways.
inline bool CallbackAllowed(CallDirections directions)
{
    return directions.establish && directions.accept;
}

// Whether the caller is authenticated, with CHAP or PAP: only then may its line identification
// go unchecked, and only then are its PPP ID and password of use (and kept by the file).
inline bool Authenticated(bool chap, bool pap)
{
    return chap || pap;
}

// The display texts of the ISDN services chosen by name: the rows that stand for one pair of
// values, in table order.
std::vector<StringId> ListedIsdnServices();

// The protocol numbers offered at the line speed, in table order.
std::vector<int> ProtocolsOfferedAt(bool lineSpeed56k);

// Which protocol-specific settings a protocol has: its flags masked with ProtoX25 | ProtoPpp.
std::uint8_t ProtocolSettingsGroup(int protocolNumber);

// The fields the OK checks name.
enum class PartnerField {
    Name,
    IpOctet1, // the octets follow in order
    IpOctet2,
    IpOctet3,
    IpOctet4,
    Profile,
    Service,
    Protocol,
    X121Address,
    PppId,
    PhoneNumberList,
};

// Everything the dialog holds when OK is pressed. Texts are Windows-1252 bytes as typed, not yet
// trimmed; a number field that is empty holds none.
struct PartnerEntries
{
    std::string name;
    OctetEntries octets;
    CallDirections directions;
    bool callback = false;
    std::int32_t serviceIndicator = 0;
    std::int32_t addInfo = 0;
    std::string profile;
    std::optional<std::int32_t> localTelno;
    std::string protocolText;
    bool lineSpeed56k = false;
    std::string x121Address;
    std::string pppId;
    std::string pppPassword;
    bool chap = false;
    bool pap = false;
    bool noLineIdCheck = false;
    std::size_t phoneNumberCount = 0;
};

// The JSON member and option of a field the checks name ("ip" for each octet).
std::string_view PartnerFieldName(PartnerField field);

// The first check that fails.
using PartnerEntryProblem = EntryProblem<PartnerField>;

// What a new partner starts with, beyond InitHostRecord's: calls both ways, the default profile,
// X.75 at 64 kbit/s with CHAP and PAP checked.
inline constexpr std::int32_t NewPartnerServiceIndicator = 7;
inline constexpr std::int32_t NewPartnerAddInfo = 0;
inline constexpr std::int32_t NewPartnerLocalTelno = 2;

// The entries the dialog shows for a stored partner, or for a new one (null). A partner without
// a direction shows both; a protocol the table does not hold shows as X.75; the settings of
// another protocol than the partner's show as a new partner's. The phone numbers are counted.
PartnerEntries PartnerEntriesOf(const HostRecord* partner);

// The entries as the dialog's boxes keep them by their states, which StorePartnerEntries
// applies: at least one direction (both when none is given), calling back only with calls both
// ways, and no line identification check left off without CHAP or PAP.
PartnerEntries WithBoxRules(PartnerEntries entries);

// How the checks find the first partner of a name (ignoring case) or of an address, in list
// order. The plain finder walks the list; a front end that checks many edits in a row may keep
// an index instead.
class PartnerFinder
{
public:
    virtual ~PartnerFinder() = default;
    virtual HostRecord* ByName(std::string_view name) = 0;  // null for none or an empty name
    virtual HostRecord* ByIp(const IpAddress& address) = 0; // null for none or 0.0.0.0
};

// Runs the ten checks of OK in their order. `edited` is the partner being changed, null for a
// new one; a partner never clashes with itself.
std::optional<PartnerEntryProblem>
CheckPartnerEntries(Configuration& config, const HostRecord* edited, const PartnerEntries& entries);
std::optional<PartnerEntryProblem> CheckPartnerEntries(Configuration& config,
                                                       const HostRecord* edited,
                                                       const PartnerEntries& entries,
                                                       PartnerFinder& finder);

// Stores entries that passed the checks (WithBoxRules applied) into `edited`, or into a new partner
// appended to the list when it is null, gives it the working phone numbers (the entries themselves
// move) and sets `changed`. The stored partner; null when no memory was left for a new one, and
// then nothing is stored. The entries are taken by value: a caller done with them moves them in.
HostRecord* StorePartnerEntries(Configuration& config, HostRecord* edited, PartnerEntries asEntered,
                                PhoneNumbers& workingNumbers);

// Whether one more phone number may be added: the numbers of every partner but `edited`, plus
// `workingCount`, stay below PhoneNumberLimit.
bool MayAddPhoneNumber(const Configuration& config, const HostRecord* edited,
                       std::size_t workingCount);
// The same when the numbers of the other partners are counted already.
bool MayAddPhoneNumber(std::size_t numbersOfOthers, std::size_t workingCount);

// What the profile buttons may do for the (trimmed) text of the profile box.
struct ProfileButtonStates
{
    bool known = false;     // Modify
    bool deletable = false; // Delete: known, and not the default profile
};
ProfileButtonStates ProfileButtonsFor(Configuration& config, std::string_view profileName);

// The question before a profile is deleted: 57530, then the partners other than `edited` that
// use it (57531 and the first ten names, "..." for more) or 57532 when none does.
Message ProfileDeletionQuestion(const Configuration& config, const ProfileRecord& profile,
                                const HostRecord* edited);

// Deletes the profile; every partner that used it, whichever, uses "Default" from now on.
void DeleteProfileForEveryPartner(Configuration& config, const ProfileRecord* profile);

// Appends a record for the default profile, with the profile defaults; null when no memory was
// left.
ProfileRecord* AppendDefaultProfileRecord(Configuration& config);

} // namespace ndis
