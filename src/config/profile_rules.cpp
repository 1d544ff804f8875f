/*
 * Carries a profile between its stored record and the values a dialog edits. ProfileEntriesOf
 * reads a record out, CheckProfileEntries finds the first value to correct, and CommitProfile
 * writes the entries back. CommitProfile checks nothing itself, so the check has to come first,
 * with the same `edited` pointer. What is switched off is stored as 0, and dynamic use is
 * recognised by maxConn and interval; StoreProfileChannels and ShowsAsDynamic hold the two sides
 * of that rule and have to change together.
 */
#include "config/profile_rules.h"

#include "config/format_limits.h"
#include "config/text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <new>

namespace ndis {
namespace {

constexpr std::string_view ProposedNameSuffix = "_Profile";
// The partner's name is cut so that the proposal fits a name.
constexpr std::size_t ProposedNameStem = NameCapacity - ProposedNameSuffix.size();

// The channel adjustment interval the dialog stores for dynamic use; static use stores 0.
constexpr std::uint16_t DynamicInterval = 5;

// Whether the name found belongs to another profile than the one edited (for a new one: to any;
// the built-in default counts as a profile).
bool NamesAnotherProfile(const ProfileLookup& found, const ProfileRecord* edited)
{
    // get_if gives null when the lookup holds no record pointer; a known name then clashes
    // whatever `edited` is.
    const auto* record = std::get_if<ProfileRecord*>(&found);
    return IsKnownProfile(found) && !(record && edited && *record == edited);
}

std::optional<ProfileProblem> Problem(StringId textId, const ProfileEntries& entries,
                                      ProfileField field)
{
    return ProfileProblem{FormatMessage(textId, entries.name.c_str()), field};
}

// Trims after cutting, so a blank left at the cut goes as well: "Main Office" cut to 5 gives
// "Main".
std::string_view Cut(std::string_view text, std::size_t length)
{
    return TrimBlanks(text.substr(0, length));
}

} // namespace

std::optional<ProfileProblem> CheckProfileEntries(Configuration& config,
                                                  const ProfileRecord* edited,
                                                  const ProfileEntries& entries)
{
    const ProfileLookup found = FindProfile(config, entries.name);
    // Stands before the empty-name check, so clearing the name of the default profile also gets
    // this message. A change of case alone, such as "DEFAULT", passes.
    if (edited && EqualsIgnoringCase(edited->name, DefaultProfileName) &&
        !EqualsIgnoringCase(entries.name, DefaultProfileName)) {
        // The dialog puts the name back, so there is nothing to correct and the focus stays.
        return Problem(TextRenameDefault, entries, ProfileField::None);
    }
    if (entries.name.empty()) {
        return Problem(TextNoProfileName, entries, ProfileField::Name);
    }
    if (NamesAnotherProfile(found, edited)) {
        return Problem(TextProfileExists, entries, ProfileField::Name);
    }
    // Numbers behind a switch that is off are not looked at, here and in the checks below.
    if (!entries.blockingDisabled && entries.maxFail == 0) {
        return Problem(TextNoMaxFail, entries, ProfileField::MaxFail);
    }
    if (!entries.blockingDisabled && entries.blockTime == 0) {
        return Problem(TextNoBlockTime, entries, ProfileField::BlockTime);
    }
    if (!entries.dynamic && entries.staticCount == 0) {
        return Problem(TextNoChannelCount, entries, ProfileField::StaticCount);
    }
    if (entries.dynamic && entries.dynamicFrom == 0) {
        return Problem(TextNoMinChannelCount, entries, ProfileField::DynamicFrom);
    }
    // Equal counts fail too: 4 to 4 is refused, 2 to 4 passes. With a lower count of at least 1,
    // entries that pass have an upper count of at least 2, which ShowsAsDynamic needs to read them
    // back as dynamic.
    if (entries.dynamic && entries.dynamicFrom >= entries.dynamicUpTo) {
        return Problem(TextMaxChannelsBelowMin, entries, ProfileField::DynamicUpTo);
    }
    if (entries.inactivityTimeoutEnabled && entries.inactivityTimeout == 0) {
        return Problem(TextNoInactivityTimeout, entries, ProfileField::InactivityTimeout);
    }
    if (entries.maxConnectionTimeEnabled && entries.maxConnectionTime == 0) {
        return Problem(TextNoMaxConnectionTime, entries, ProfileField::MaxConnectionTime);
    }
    return std::nullopt;
}

ProfileEntries ProfileEntriesOf(const ProfileRecord* profile)
{
    ProfileEntries entries;
    if (!profile) {
        entries.maxFail = NewProfileMaxFail;
        entries.blockTime = NewProfileBlockTime;
        entries.staticCount = NewProfileStaticCount;
        entries.inactivityTimeoutEnabled = true;
        entries.inactivityTimeout = NewProfileInactivityTimeout;
        return entries;
    }
    entries.name = profile->name;
    // The switch is derived from maxFail alone; a blockTime stored beside a maxFail of 0 is not
    // carried over.
    entries.blockingDisabled = profile->maxFail == 0;
    if (!entries.blockingDisabled) {
        entries.maxFail = profile->maxFail;
        entries.blockTime = profile->blockTime;
    }
    entries.dynamic = ShowsAsDynamic(*profile);
    // Fills only the counts of the kind shown; the others keep the initial values of
    // ProfileEntries.
    if (entries.dynamic) {
        entries.dynamicFrom = profile->minConn;
        entries.dynamicUpTo = profile->maxConn;
    } else {
        entries.staticCount = profile->initConn;
    }
    entries.inactivityTimeoutEnabled = profile->minTime != 0;
    entries.inactivityTimeout = profile->minTime;
    entries.maxConnectionTimeEnabled = profile->maxTime != 0;
    entries.maxConnectionTime = profile->maxTime;
    return entries;
}

ProfileRecord* CommitProfile(Configuration& config, ProfileRecord* edited,
                             const ProfileEntries& entries)
{
    ProfileRecord* profile = edited;
    if (!profile) {
        try {
            profile = &config.profiles.emplace_back();
        } catch (const std::bad_alloc&) {
            // Leaves before any partner, profile value or `changed` has been touched.
            return nullptr;
        }
        InitProfileRecord(*profile);
    } else {
        // A new record's empty name is no partner's profile, so only a stored one is followed.
        for (HostRecord& host : config.hosts) {
            // Partners refer to their profile by name, so they are matched by the old one; this
            // has to happen before profile->name is overwritten below.
            if (EqualsIgnoringCase(host.profile, profile->name)) {
                host.profile = entries.name;
            }
        }
    }
    profile->name = entries.name;

    const bool blocking = !entries.blockingDisabled;
    // The cast keeps only the low 16 bits, so the number has to be in range by now. Blocking that
    // is off clears both members.
    profile->maxFail = blocking ? static_cast<std::uint16_t>(entries.maxFail) : 0;
    profile->blockTime = blocking ? static_cast<std::uint16_t>(entries.blockTime) : 0;

    StoreProfileChannels(*profile, entries);

    profile->minTime = entries.inactivityTimeoutEnabled
                           ? static_cast<std::uint16_t>(entries.inactivityTimeout)
                           : 0;
    profile->maxTime = entries.maxConnectionTimeEnabled
                           ? static_cast<std::uint16_t>(entries.maxConnectionTime)
                           : 0;
    config.changed = true;
    return profile;
}

// Dynamic use from 2 to 8 stores initConn 2, minConn 2, maxConn 8 and interval 5; static use of 4
// channels stores 4, 4, 4 and 0. The casts keep 8 bits of each count.
void StoreProfileChannels(ProfileRecord& profile, const ProfileEntries& entries)
{
    const std::int32_t first = entries.dynamic ? entries.dynamicFrom : entries.staticCount;
    const std::int32_t most = entries.dynamic ? entries.dynamicUpTo : entries.staticCount;
    profile.initConn = static_cast<std::uint8_t>(first);
    profile.minConn = static_cast<std::uint8_t>(first);
    profile.maxConn = static_cast<std::uint8_t>(most);
    profile.interval = entries.dynamic ? DynamicInterval : 0;
}

// Both conditions are needed: static use of 4 channels has maxConn 4 and is told apart by its
// interval of 0. An interval of 1 counts as static as well.
bool ShowsAsDynamic(const ProfileRecord& profile)
{
    return profile.maxConn >= 2 && profile.interval >= 2;
}

// Proposes the text of the profile box when no profile has that name yet, otherwise a name made
// from the partner's.
std::string ProposedProfileName(Configuration& config, std::string_view profileBoxText,
                                std::string_view partnerName)
{
    const std::string_view boxName = Cut(profileBoxText, NameCapacity);
    if (!IsKnownProfile(FindProfile(config, boxName))) {
        return std::string(boxName);
    }
    // Partner "Office" gives "Office_Profile". The result is not looked up again;
    // CheckProfileEntries reports it if it is taken.
    return std::string(Cut(partnerName, ProposedNameStem)) + std::string(ProposedNameSuffix);
}

} // namespace ndis
