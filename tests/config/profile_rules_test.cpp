/*
 * Tests how the entries of a profile dialog are proposed, checked and stored. ProfileEntriesOf
 * turns a record, or null for a new profile, into ProfileEntries. CheckProfileEntries returns the
 * first problem together with the field to focus, and CommitProfile writes the entries into the
 * given record, or appends a record for null, and carries a new name over to the partners that
 * used the old one. The larger tables start from the entries of Accepted and let each row change a
 * few of them, so a row shows only what matters to it.
 */
#include "config/profile_rules.h"

#include "resources/string_ids.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace ndis {
namespace {

// The inner call takes the overload with two arguments, so this adds one host and then sets its
// profile.
HostRecord& AddHost(Configuration& config, const std::string& name, const std::string& profile)
{
    HostRecord& host = AddHost(config, name);
    host.profile = profile;
    return host;
}

// What a new profile's dialog holds before the user changes anything.
ProfileEntries Accepted()
{
    // These values must pass every check by themselves. Otherwise a row that spoils one field
    // could get the problem of another field that comes first; the row "NewAsProposed" guards
    // this.
    ProfileEntries entries;
    entries.name = "Fresh";
    entries.maxFail = 5;
    entries.blockTime = 300;
    entries.staticCount = 1;
    entries.inactivityTimeoutEnabled = true;
    entries.inactivityTimeout = 20;
    return entries;
}

// Selects the record handed to the check: None passes null, as for a new profile, Fast passes the
// existing "Fast", and DefaultRecord first adds a record named "Default".
enum class Edited {
    None,
    Fast,
    DefaultRecord,
};

struct CheckCase
{
    const char* name;
    Edited edited;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(ProfileEntries&);
    StringId textId; // NoTableText: every check passes
    // Compared only when a problem is expected. For a refused rename of "Default" it is None,
    // because that message belongs to no field.
    ProfileField focus;
};

void PrintTo(const CheckCase& row, std::ostream* out)
{
    *out << row.name;
}

// The profiles are "Fast" and "Slow", and "Default" where a row edits it.
const CheckCase CheckCases[] = {
    {"NewAsProposed", Edited::None, [](ProfileEntries&) {}, NoTableText, ProfileField::None},
    {"RenameDefault", Edited::DefaultRecord, [](ProfileEntries& e) { e.name = "Other"; },
     TextRenameDefault, ProfileField::None},
    {"RenameDefaultToEmpty", Edited::DefaultRecord, [](ProfileEntries& e) { e.name = ""; },
     TextRenameDefault, ProfileField::None},
    {"DefaultInOtherCase", Edited::DefaultRecord, [](ProfileEntries& e) { e.name = "DEFAULT"; },
     NoTableText, ProfileField::None},
    {"EmptyName", Edited::None, [](ProfileEntries& e) { e.name = ""; }, TextNoProfileName,
     ProfileField::Name},
    {"EmptyNameBeforeEveryValue", Edited::Fast,
     [](ProfileEntries& e) {
         // Both fields are wrong here, and only the missing name may be reported.
         e.name = "";
         e.maxFail = 0;
     },
     TextNoProfileName, ProfileField::Name},
    {"NewNamedAsAnotherInOtherCase", Edited::None, [](ProfileEntries& e) { e.name = "fAST"; },
     TextProfileExists, ProfileField::Name},
    {"NewNamedDefaultWithoutRecord", Edited::None, [](ProfileEntries& e) { e.name = "default"; },
     TextProfileExists, ProfileField::Name},
    {"KeepsItsOwnNameInOtherCase", Edited::Fast, [](ProfileEntries& e) { e.name = "FAST"; },
     NoTableText, ProfileField::None},
    {"RenamedAsAnother", Edited::Fast, [](ProfileEntries& e) { e.name = "slow"; },
     TextProfileExists, ProfileField::Name},
    {"RenamedAsBuiltInDefault", Edited::Fast, [](ProfileEntries& e) { e.name = "Default"; },
     TextProfileExists, ProfileField::Name},
    {"NoMaxFail", Edited::None, [](ProfileEntries& e) { e.maxFail = 0; }, TextNoMaxFail,
     ProfileField::MaxFail},
    {"NoMaxFailBeforeNoBlockTime", Edited::None,
     [](ProfileEntries& e) {
         // With both values at zero, the number of failures is reported before the block time.
         e.maxFail = 0;
         e.blockTime = 0;
     },
     TextNoMaxFail, ProfileField::MaxFail},
    {"NoBlockTime", Edited::None, [](ProfileEntries& e) { e.blockTime = 0; }, TextNoBlockTime,
     ProfileField::BlockTime},
    {"BlockingDisabledNeedsNoValues", Edited::None,
     [](ProfileEntries& e) {
         // Both zeros would be refused with blocking enabled; the flag takes the two fields out of
         // the check.
         e.blockingDisabled = true;
         e.maxFail = 0;
         e.blockTime = 0;
     },
     NoTableText, ProfileField::None},
    {"NoStaticCount", Edited::None, [](ProfileEntries& e) { e.staticCount = 0; },
     TextNoChannelCount, ProfileField::StaticCount},
    {"DynamicNeedsNoStaticCount", Edited::None,
     [](ProfileEntries& e) {
         // The static count of 0 is not looked at in dynamic mode, where 1 up to 2 is a valid
         // range.
         e.dynamic = true;
         e.staticCount = 0;
         e.dynamicFrom = 1;
         e.dynamicUpTo = 2;
     },
     NoTableText, ProfileField::None},
    {"NoDynamicFrom", Edited::None,
     [](ProfileEntries& e) {
         e.dynamic = true;
         e.dynamicUpTo = 2;
     },
     TextNoMinChannelCount, ProfileField::DynamicFrom},
    {"DynamicUpToEqualFrom", Edited::None,
     [](ProfileEntries& e) {
         // The upper count must be greater than the lower one: 2 up to 2 is refused, while 1 up to
         // 2 passes in the row above.
         e.dynamic = true;
         e.dynamicFrom = 2;
         e.dynamicUpTo = 2;
     },
     TextMaxChannelsBelowMin, ProfileField::DynamicUpTo},
    {"DynamicUpToEmpty", Edited::None,
     [](ProfileEntries& e) {
         // The upper count keeps its initial value. A missing one gets the same message as one
         // that is too low.
         e.dynamic = true;
         e.dynamicFrom = 1;
     },
     TextMaxChannelsBelowMin, ProfileField::DynamicUpTo},
    {"NoInactivityTimeout", Edited::None, [](ProfileEntries& e) { e.inactivityTimeout = 0; },
     TextNoInactivityTimeout, ProfileField::InactivityTimeout},
    {"InactivityTimeoutOff", Edited::None,
     [](ProfileEntries& e) {
         e.inactivityTimeoutEnabled = false;
         e.inactivityTimeout = 0;
     },
     NoTableText, ProfileField::None},
    {"NoMaxConnectionTime", Edited::None,
     [](ProfileEntries& e) { e.maxConnectionTimeEnabled = true; }, TextNoMaxConnectionTime,
     ProfileField::MaxConnectionTime},
    {"NoInactivityTimeoutBeforeNoMaxConnectionTime", Edited::None,
     [](ProfileEntries& e) {
         // Two timers are enabled without a value; the inactivity timeout is reported first.
         e.inactivityTimeout = 0;
         e.maxConnectionTimeEnabled = true;
     },
     TextNoInactivityTimeout, ProfileField::InactivityTimeout},
};

class ProfileChecks : public testing::TestWithParam<CheckCase>
{
};

TEST_P(ProfileChecks, FirstFailingCheckAndItsField)
{
    const CheckCase& row = GetParam();
    Configuration config;
    // This reference is used after more profiles have been added, so the container must not move
    // its elements when it grows.
    ProfileRecord& fast = AddProfile(config, "Fast");
    AddProfile(config, "Slow");
    const ProfileRecord* edited = row.edited == Edited::Fast ? &fast : nullptr;
    if (row.edited == Edited::DefaultRecord) {
        // The record is added only for these rows. The row "NewNamedDefaultWithoutRecord" needs a
        // configuration without it, to show that the name is taken even then.
        edited = &AddProfile(config, "Default");
    }
    ProfileEntries entries = Accepted();
    row.change(entries);

    const std::optional<ProfileProblem> problem = CheckProfileEntries(config, edited, entries);
    if (row.textId == NoTableText) {
        // The id is streamed only when the expectation fails, which is when problem holds a value,
        // so the dereference is valid.
        EXPECT_FALSE(problem) << problem->message.id;
        return;
    }
    // Ends the test when there is no problem, before the lines below dereference it.
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message.id, row.textId);
    EXPECT_EQ(problem->field, row.focus);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileChecks, testing::ValuesIn(CheckCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The eight numbers of a ProfileRecord that the dialog writes, without the name, so that one
// comparison covers them all. The order of the fields matters, because the tables and StoredOf
// fill them by position.
struct Stored
{
    std::uint8_t initConn, minConn, maxConn;
    std::uint16_t interval, maxFail, blockTime, minTime, maxTime;
    bool operator==(const Stored&) const = default;
};

// The casts print the one-byte counts as numbers; a stream would write a std::uint8_t as a
// character.
void PrintTo(const Stored& s, std::ostream* out)
{
    *out << int(s.initConn) << "/" << int(s.minConn) << "/" << int(s.maxConn) << " interval "
         << s.interval << " fail " << s.maxFail << " block " << s.blockTime << " min " << s.minTime
         << " max " << s.maxTime;
}

Stored StoredOf(const ProfileRecord& p)
{
    return {p.initConn, p.minConn,   p.maxConn, p.interval,
            p.maxFail,  p.blockTime, p.minTime, p.maxTime};
}

// What the dialog shows for a stored profile commits back to the same record, for the records
// the dialog itself writes.
TEST(ProfileEntriesOf, StoredProfileCommitsBackUnchanged)
{
    // The first record is static with one channel. The second is dynamic from 2 up to 4 with
    // interval 5, and its zero failures and block time must come back as blocking disabled, or the
    // check below would refuse them. The third is static with three channels and has both timers
    // off.
    const Stored records[] = {
        {1, 1, 1, 0, 5, 300, 20, 0},
        {2, 2, 4, 5, 0, 0, 0, 600},
        {3, 3, 3, 0, 9, 60, 0, 0},
    };
    for (const Stored& record : records) {
        Configuration config;
        ProfileRecord& profile = AddProfile(config, "Fast");
        profile.initConn = record.initConn;
        profile.minConn = record.minConn;
        profile.maxConn = record.maxConn;
        profile.interval = record.interval;
        profile.maxFail = record.maxFail;
        profile.blockTime = record.blockTime;
        profile.minTime = record.minTime;
        profile.maxTime = record.maxTime;
        const ProfileEntries shown = ProfileEntriesOf(&profile);
        // Passing the record itself keeps its unchanged name from counting as a duplicate.
        EXPECT_EQ(CheckProfileEntries(config, &profile, shown), std::nullopt);
        CommitProfile(config, &profile, shown);
        EXPECT_EQ(StoredOf(profile), record);
    }
    // Null on both calls takes the proposal for a new profile and appends it. The result has the
    // same numbers as the first record above.
    Configuration empty;
    EXPECT_EQ(StoredOf(*CommitProfile(empty, nullptr, ProfileEntriesOf(nullptr))),
              (Stored{1, 1, 1, 0, 5, 300, 20, 0}));
}

struct CommitCase
{
    const char* name;
    void (*change)(ProfileEntries&);
    // Read in the order of Stored: three channel counts, interval, failures, block time, and the
    // minimum and maximum time. {3, 3, 3, 0, 5, 300, 20, 0} is therefore a static profile with
    // three channels.
    Stored expected;
};

void PrintTo(const CommitCase& row, std::ostream* out)
{
    *out << row.name;
}

const CommitCase CommitCases[] = {
    {"StaticCount", [](ProfileEntries& e) { e.staticCount = 3; }, {3, 3, 3, 0, 5, 300, 20, 0}},
    {"StaticIgnoresTheDynamicFields",
     [](ProfileEntries& e) {
         // The dynamic flag stays off, so 4 and 9 are dropped and the static count of 1 fills all
         // three channel counts.
         e.dynamicFrom = 4;
         e.dynamicUpTo = 9;
     },
     {1, 1, 1, 0, 5, 300, 20, 0}},
    {"DynamicFromUpTo",
     [](ProfileEntries& e) {
         // The lower count goes into both initConn and minConn, the upper one into maxConn, and
         // the interval becomes 5.
         e.dynamic = true;
         e.dynamicFrom = 1;
         e.dynamicUpTo = 2;
     },
     {1, 1, 2, 5, 5, 300, 20, 0}},
    {"BlockingDisabledStoresZeros",
     [](ProfileEntries& e) {
         // The typed 7 and the proposed block time of 300 are both stored as 0.
         e.blockingDisabled = true;
         e.maxFail = 7;
     },
     {1, 1, 1, 0, 0, 0, 20, 0}},
    {"TimersOnlyWhenChecked",
     [](ProfileEntries& e) {
         // A value without its flag is stored as 0: the 20 left in the inactivity timeout as well
         // as the 600 typed here.
         e.inactivityTimeoutEnabled = false;
         e.maxConnectionTime = 600;
     },
     {1, 1, 1, 0, 5, 300, 0, 0}},
    {"MaxConnectionTime",
     [](ProfileEntries& e) {
         e.maxConnectionTimeEnabled = true;
         e.maxConnectionTime = 9999;
         e.maxFail = 9999;
         e.blockTime = 1;
     },
     {1, 1, 1, 0, 9999, 1, 20, 9999}},
};

class ProfileCommit : public testing::TestWithParam<CommitCase>
{
};

TEST_P(ProfileCommit, StoresTheEntriesIntoTheEditedProfile)
{
    const CommitCase& row = GetParam();
    Configuration config;
    ProfileRecord& edited = AddProfile(config, "Fast");
    // Old values that each commit must overwrite: a static profile has to end with interval 0 and
    // its own maxConn, a dynamic one with interval 5 instead of this 3.
    edited.interval = 3;
    edited.maxConn = 3;
    ProfileEntries entries = Accepted();
    entries.name = "Fast";
    row.change(entries);

    EXPECT_EQ(CommitProfile(config, &edited, entries), &edited);
    EXPECT_EQ(StoredOf(edited), row.expected);
    // Editing must change the record in place and not append a second one.
    EXPECT_EQ(config.profiles.size(), 1u);
    EXPECT_TRUE(config.changed);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileCommit, testing::ValuesIn(CommitCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ProfileRules, ANewProfileIsAppendedAtTheEnd)
{
    Configuration config;
    AddProfile(config, "Fast");
    AddProfile(config, "Slow");
    // This partner's empty profile name must not be taken for the old name of the profile about to
    // be added.
    HostRecord& unnamed = AddHost(config, "Odd", "");
    ProfileEntries entries = Accepted();
    entries.dynamic = true;
    entries.dynamicFrom = 2;
    entries.dynamicUpTo = 4;

    ProfileRecord* added = CommitProfile(config, nullptr, entries);

    ASSERT_EQ(config.profiles.size(), 3u);
    EXPECT_EQ(added, &config.profiles.back());
    EXPECT_EQ(added->name, "Fresh");
    EXPECT_EQ(StoredOf(*added), (Stored{2, 2, 4, 5, 5, 300, 20, 0}));
    EXPECT_EQ(config.profiles.front().name, "Fast");
    // No partner used the new profile, not even one whose profile is as empty as a new name.
    EXPECT_EQ(unnamed.profile, "");
    EXPECT_TRUE(config.changed);
}

TEST(ProfileRules, EveryPartnerOfTheOldNameInAnyCaseFollowsARename)
{
    Configuration config;
    ProfileRecord& fast = AddProfile(config, "Fast");
    AddProfile(config, "Slow");
    HostRecord& first = AddHost(config, "A", "Fast");
    // The old name is matched without regard to case, so this partner must follow the rename too,
    // while the one on "Slow" keeps its profile.
    HostRecord& second = AddHost(config, "B", "fAST");
    HostRecord& other = AddHost(config, "C", "Slow");
    ProfileEntries entries = Accepted();
    entries.name = "Quick";

    CommitProfile(config, &fast, entries);

    EXPECT_EQ(fast.name, "Quick");
    EXPECT_EQ(first.profile, "Quick");
    EXPECT_EQ(second.profile, "Quick");
    EXPECT_EQ(other.profile, "Slow");
}

TEST(ProfileRules, ShowsAsDynamicOnlyWithTwoChannelsAndAnInterval)
{
    // The interval has to be at least 2: three channels with interval 1 still show as static, and
    // two channels with interval 2 are dynamic. A single channel stays static even with interval
    // 5.
    const struct
    {
        std::uint8_t maxConn;
        std::uint16_t interval;
        bool dynamic;
    } rows[] = {{3, 0, false}, {3, 1, false}, {1, 5, false}, {2, 2, true}, {15, 5, true}};
    for (const auto& row : rows) {
        ProfileRecord profile;
        profile.maxConn = row.maxConn;
        profile.interval = row.interval;
        EXPECT_EQ(ShowsAsDynamic(profile), row.dynamic)
            << int(row.maxConn) << " channels, interval " << row.interval;
    }
}

// A box text that names no profile is proposed itself, cut to 31 characters and trimmed; a known
// one gives the partner's name with "_Profile" added. That name is cut to 23 characters first,
// since 23 and the 8 of "_Profile" make 31. "Branch office number 2 west" is cut right after the
// space behind the 2, and the trim then removes that space.
struct NameCase
{
    const char* name;
    const char* boxText;
    const char* partnerName;
    const char* proposed;
};

void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.name;
}

// The profiles are "Fast" and the built-in default.
const NameCase NameCases[] = {
    {"UnknownBoxTextTrimmed", " \tNight rate ", "Office", "Night rate"},
    {"KnownBoxTextInOtherCase", "fast", "Office", "Office_Profile"},
    {"BuiltInDefault", "Default", "Office", "Office_Profile"},
    {"PartnerNameTrimmed", "Fast", "  Office\t", "Office_Profile"},
    {"PartnerNameCutTo23", "Fast", "A123456789012345678901234567890",
     "A1234567890123456789012_Profile"},
    {"PartnerNameCutThenTrimmed", "Fast", "Branch office number 2 west",
     "Branch office number 2_Profile"},
    {"BoxTextCutTo31ThenTrimmed", "1234567890123456789012345678 X tail", "Office",
     "1234567890123456789012345678 X"},
    {"EmptyBoxText", "", "Office", ""},
};

class ProposedName : public testing::TestWithParam<NameCase>
{
};

TEST_P(ProposedName, FromTheBoxOrThePartner)
{
    const NameCase& row = GetParam();
    Configuration config;
    AddProfile(config, "Fast");
    EXPECT_EQ(ProposedProfileName(config, row.boxText, row.partnerName), row.proposed);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProposedName, testing::ValuesIn(NameCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ndis
