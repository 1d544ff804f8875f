#pragma once

#include "config/entry_problem.h"
#include "config/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// The rules of the profile dialog. `edited` is the profile being edited, null for a new one.

// What the dialog holds when OK is pressed; a number is its field's value, an empty field
// counting 0.
struct ProfileEntries
{
    std::string name; // at most 31 characters, blanks trimmed
    bool blockingDisabled = false;
    std::int32_t maxFail = 0;
    std::int32_t blockTime = 0;
    bool dynamic = false;
    std::int32_t staticCount = 0;
    std::int32_t dynamicFrom = 0;
    std::int32_t dynamicUpTo = 0;
    bool inactivityTimeoutEnabled = false;
    std::int32_t inactivityTimeout = 0;
    bool maxConnectionTimeEnabled = false;
    std::int32_t maxConnectionTime = 0;
};

// The B channels a profile's channel fields take at most.
inline constexpr std::int32_t ProfileChannelCeiling = 15;
// The counts and seconds its fields take at most: four digits, as many as the file holds.
inline constexpr std::int32_t ProfileSecondsCeiling = 9999;

// What a new profile starts with.
inline constexpr std::int32_t NewProfileMaxFail = 5;
inline constexpr std::int32_t NewProfileBlockTime = 300;
inline constexpr std::int32_t NewProfileStaticCount = 1;
inline constexpr std::int32_t NewProfileInactivityTimeout = 20;

// The entries the dialog shows for a stored profile, or for a new one (null) before its name is
// proposed: the fields a setting leaves unused read 0, as they are left empty.
ProfileEntries ProfileEntriesOf(const ProfileRecord* profile);

// The fields the OK checks name; None leaves the focus where it is.
enum class ProfileField {
    None,
    Name,
    MaxFail,
    BlockTime,
    StaticCount,
    DynamicFrom,
    DynamicUpTo,
    InactivityTimeout,
    MaxConnectionTime,
};

// The first OK check that fails (information icon; the name fills its %s). 57554 refuses
// renaming the profile "Default": the dialog puts that name back into its field.
using ProfileProblem = EntryProblem<ProfileField>;

std::optional<ProfileProblem> CheckProfileEntries(Configuration& config,
                                                  const ProfileRecord* edited,
                                                  const ProfileEntries& entries);

// Stores checked entries: into `edited`, or into a new record appended to the profiles (null,
// with nothing added, when no memory is left for it). Every partner that used the profile's
// old name, in any case, follows the new one. Sets `changed`.
ProfileRecord* CommitProfile(Configuration& config, ProfileRecord* edited,
                             const ProfileEntries& entries);

// Stores the channel values the dialog derives from its channel fields.
void StoreProfileChannels(ProfileRecord& profile, const ProfileEntries& entries);

// The JSON member and option of a field the checks name.
std::string_view ProfileFieldName(ProfileField field);

// A stored profile shows as dynamic only when it may adjust its channels at all.
bool ShowsAsDynamic(const ProfileRecord& profile);

// The name offered for a new profile: the partner dialog's profile box text, or, when that
// names a profile already, the partner's name followed by "_Profile".
std::string ProposedProfileName(Configuration& config, std::string_view profileBoxText,
                                std::string_view partnerName);

} // namespace ndis
