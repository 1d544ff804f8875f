#pragma once

#include "config/format_limits.h"
#include "config/phone_numbers.h"
#include "config/record_list.h"
#include "config/record_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace ndis {

// Texts are Windows-1252 bytes, exactly as the file holds them; capacities in format_limits.h.
// Record texts read as std::string_view and are assigned from any text (record_text.h).

struct IpAddress
{
    std::array<std::uint8_t, 4> octets{};

    bool IsZero() const { return octets == std::array<std::uint8_t, 4>{}; }
    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

inline constexpr std::uint16_t SysPktAssembly = 0x0010;
inline constexpr std::uint16_t SysLoadHigh = 0x0400;

struct SystemSettings
{
    std::uint16_t flags = 0;
    std::int16_t numChannel = 0;
    std::uint16_t mtu = 0;
    std::uint16_t controllerMask = 0;
    IpAddress ipAddress;
    RecordText x121Address;
    RecordText nui;
    RecordText pppId;
    RecordText macAddress;
};

// The characters of a phone number value that the reader keeps; it drops every other one.
inline constexpr bool IsDialCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == 's' || c == 'S' || c == '@' ||
           c == '-' || c == '/';
}

// PhoneNumberEntry and PhoneNumbers (phone_numbers.h): dialogs keep the addresses of entries,
// which the list never moves.

inline constexpr std::uint16_t HostIn = 0x0001;
inline constexpr std::uint16_t HostOut = 0x0002;
inline constexpr std::uint16_t HostCallBack = 0x0010;
inline constexpr std::uint16_t HostChap = 0x0040;
inline constexpr std::uint16_t HostPap = 0x0080;
inline constexpr std::uint16_t HostInsecure = 0x0100;

struct HostRecord
{
    RecordText name;
    IpAddress ipAddress;
    RecordText partnerAddress; // X.121 address or PPP ID of the partner, by protocol
    RecordText pppPassword;
    std::uint8_t isdnService = 0;
    std::uint8_t isdnAddInfo = 0;
    char localTelno = '\0'; // NUL for none, else '0'..'9'
    std::uint16_t flags = 0;
    RecordText protocol;
    RecordText profile;
    PhoneNumbers phoneNumbers;
};

struct ProfileRecord
{
    RecordText name;
    std::uint8_t initConn = 0;
    std::uint8_t minConn = 0;
    std::uint8_t maxConn = 0;
    std::uint16_t blockTime = 0;
    std::uint16_t maxFail = 0;
    std::uint16_t minTime = 0;
    std::uint16_t maxTime = 0;
    std::uint16_t interval = 0;
};

struct Configuration
{
    SystemSettings system;
    RecordList<HostRecord> hosts;       // stable addresses: dialogs keep references
    RecordList<ProfileRecord> profiles; // stable addresses: dialogs keep references
    std::string filePath;
    bool changed = false;
};

void ResetSystemSettings(SystemSettings& settings);
void InitHostRecord(HostRecord& host);
void InitProfileRecord(ProfileRecord& profile);

// List operations. Appends go to the end; deletions keep the order of the rest.
PhoneNumberEntry* NewPhoneNumber(PhoneNumbers& list); // null when memory is exhausted
// copy becomes a list of new entries equal to source's, in order; false (copy empty) when memory
// is exhausted. source is untouched.
bool CopyPhoneList(const PhoneNumbers& source, PhoneNumbers& copy);
void DeletePhoneNumber(PhoneNumbers& list, const PhoneNumberEntry* entry);
void DeletePhoneList(PhoneNumbers& list);
void DeleteHost(Configuration& config, const HostRecord* host);
void DeleteProfile(Configuration& config, const ProfileRecord* profile);
void ClearConfiguration(Configuration& config);

// The profile that always exists, by this name in any letter case, with or without a record.
inline constexpr std::string_view DefaultProfileName = "Default";

// The marker for the built-in default profile, which has no record.
struct BuiltInDefaultProfile
{
};
inline constexpr BuiltInDefaultProfile BuiltInDefault{};

// A found profile: none (monostate), a record, or the built-in default.
using ProfileLookup = std::variant<std::monostate, ProfileRecord*, BuiltInDefaultProfile>;

inline bool IsKnownProfile(const ProfileLookup& found)
{
    return !std::holds_alternative<std::monostate>(found);
}

// Lookups: the first match in list or table order; names compared ignoring ASCII case.
int FindProtocol(std::string_view keyword); // protocol number, -1 for none
ProfileLookup FindProfile(Configuration& config, std::string_view name);
bool HasDefaultProfileRecord(const Configuration& config);
PhoneNumberEntry* FindPhoneNumber(PhoneNumbers& list, std::string_view number);

// Removes leading and trailing blanks (space, \t, \n, \v, \f, \r) in place; bytes >= 128 are
// never blanks.
void TrimWhitespace(std::string& text);

} // namespace ndis
