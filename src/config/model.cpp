/*
 * Gives records their starting values and adds, copies, deletes and finds the entries of a
 * configuration's lists. The lookups scan in order and hand out pointers into the lists, which the
 * delete functions accept; such a pointer must not be used once its entry is deleted.
 * NewPhoneNumber and CopyPhoneList report exhausted memory through their results instead of
 * letting the exception out.
 */
#include "config/model.h"

#include "config/tables.h"
#include "config/text.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace ndis {
namespace {

constexpr std::string_view DefaultProtocol = "X.75";

// Shared by every host made with the defaults, so that they cost no block of their own.
const RecordText& DefaultProfileText()
{
    static const RecordText text(DefaultProfileName);
    return text;
}

const RecordText& DefaultProtocolText()
{
    static const RecordText text(DefaultProtocol);
    return text;
}

} // namespace

void ResetSystemSettings(SystemSettings& settings)
{
    // Clears whatever the settings held before, so fields not named below end up zero or empty.
    settings = SystemSettings{};
    settings.flags = SysLoadHigh;
    settings.numChannel = 2;
    // With all 16 bits set, each controller the machine offers starts out checked.
    settings.controllerMask = 0xFFFF;
}

void InitHostRecord(HostRecord& host)
{
    // This also empties the name and the phone list, so callers fill those in afterwards.
    host = HostRecord{};
    host.flags = HostIn | HostOut;
    host.isdnService = 7;
    host.profile = DefaultProfileText();
    host.protocol = DefaultProtocolText();
}

void InitProfileRecord(ProfileRecord& profile)
{
    // The name is emptied too, and minConn, maxTime and interval stay 0.
    profile = ProfileRecord{};
    profile.initConn = 1;
    profile.maxConn = 1;
    profile.blockTime = 300;
    profile.minTime = 20;
    profile.maxFail = 5;
}

PhoneNumberEntry* NewPhoneNumber(PhoneNumbers& list)
{
    try {
        return &list.emplace_back();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CopyPhoneList(const PhoneNumbers& source, PhoneNumbers& copy)
{
    try {
        // The new list is complete before copy changes; the swap then leaves the old entries to be
        // destroyed with the local list. Pointers to entries copy held before are invalid
        // afterwards.
        PhoneNumbers copies(source);
        copy.swap(copies);
        return true;
    } catch (const std::bad_alloc&) {
        // Drops the old entries, so they cannot pass for the result.
        copy.clear();
        return false;
    }
}

void DeletePhoneNumber(PhoneNumbers& list, const PhoneNumberEntry* entry)
{
    list.erase(entry);
}

void DeletePhoneList(PhoneNumbers& list)
{
    list.clear();
}

void DeleteHost(Configuration& config, const HostRecord* host)
{
    config.hosts.erase(host);
}

void DeleteProfile(Configuration& config, const ProfileRecord* profile)
{
    config.profiles.erase(profile);
}

void ClearConfiguration(Configuration& config)
{
    // Only the lists are emptied: the system settings, the file path and the changed flag keep
    // their values.
    config.hosts.clear();
    config.profiles.clear();
}

int FindProtocol(std::string_view keyword)
{
    // Every host's protocol is looked up on reading, writing and checking, so only the rows of
    // the same keyword length are compared, still in table order.
    constexpr std::size_t LengthLimit = 16;
    // Built once, on the first call. "X.75" has four characters, so its row number would go into
    // slot 4. A table keyword of 16 or more characters would make at() throw.
    static const auto rowsByLength = [] {
        std::array<std::vector<int>, LengthLimit> rows;
        for (int number = 0; number < ProtocolCount; ++number) {
            rows.at(ProtocolTable[static_cast<std::size_t>(number)].keyword.size())
                .push_back(number);
        }
        return rows;
    }();
    // Must come before the indexing below, which has no bounds check.
    if (keyword.size() >= LengthLimit) {
        return -1;
    }
    for (const int number : rowsByLength[keyword.size()]) {
        if (EqualsIgnoringCase(ProtocolTable[static_cast<std::size_t>(number)].keyword, keyword)) {
            return number;
        }
    }
    return -1;
}

ProfileLookup FindProfile(Configuration& config, std::string_view name)
{
    // Records are searched before the built-in name, so a record called "default" wins over the
    // built-in profile.
    for (ProfileRecord& profile : config.profiles) {
        if (EqualsIgnoringCase(profile.name, name)) {
            return &profile;
        }
    }
    if (EqualsIgnoringCase(name, DefaultProfileName)) {
        return BuiltInDefault;
    }
    return std::monostate{};
}

bool HasDefaultProfileRecord(const Configuration& config)
{
    // Unlike FindProfile, this does not count the built-in default.
    return std::any_of(config.profiles.begin(), config.profiles.end(),
                       [](const ProfileRecord& profile) {
                           return EqualsIgnoringCase(profile.name, DefaultProfileName);
                       });
}

PhoneNumberEntry* FindPhoneNumber(PhoneNumbers& list, std::string_view number)
{
    for (PhoneNumberEntry& entry : list) {
        if (EqualsIgnoringCase(entry.number, number)) {
            return &entry;
        }
    }
    return nullptr;
}

void TrimWhitespace(std::string& text)
{
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), IsBlank));
    // base() points just past the last character that is not blank, so " ab " becomes "ab " and
    // then "ab". A text of blanks only is already empty here, and nothing more is erased.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), IsBlank).base(), text.end());
}

} // namespace ndis
