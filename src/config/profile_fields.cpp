// The fields of a profile. `channels`, `max_fail` and the times are what the dialog shows; the
// channel values it derives are members of their own, shown where they differ from what the
// dialog would store for `channels`.
#include "config/field_characters.h"
#include "config/field_values.h"
#include "config/format_limits.h"
#include "config/profile_rules.h"
#include "config/text.h"

#include <charconv>

namespace ndis {
namespace {

using namespace field_values;
using P = ProfileRecord;
using enum FieldKind;

// The reader's range of the counts and seconds, and of the channel values.
constexpr std::int64_t FileSeconds = ProfileSecondsCeiling;
// Bounds both the counts written in `channels` and the single channel members; it has to fit the
// std::uint8_t they are cast to.
constexpr std::int64_t FileChannels = 32;
constexpr std::int64_t FileInterval = 999;

FieldProblem SetName(P& profile, const FieldValue& value)
{
    // A partner's PROFILE value, read trimmed and cut at a ";", is the partner's to check.
    const std::string& name = TextOf(value);
    if (auto problem = HeaderNameProblem(name)) {
        return problem;
    }
    profile.name = name;
    return std::nullopt;
}

// Shows minConn and maxConn as a range when ShowsAsDynamic holds, otherwise initConn alone. With
// minConn 2, maxConn 8 and interval 5 the text is "2-8"; with interval 0 the same record shows its
// initConn.
FieldValue GetChannels(const P& profile)
{
    if (ShowsAsDynamic(profile)) {
        return std::to_string(profile.minConn) + "-" + std::to_string(profile.maxConn);
    }
    return std::to_string(profile.initConn);
}

// Takes the text only as a whole: from_chars stops at the first character that is no digit, so
// "8x" fails on `end`, "33" on the range, and an empty text has no number. The sign test matters
// for "2--1", whose second part is read as -1.
std::optional<std::int64_t> Count(std::string_view text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 0 ||
        count > FileChannels) {
        return std::nullopt;
    }
    return count;
}

// "N" for N static channels or "FROM-TO" for dynamic use, stored as the dialog stores them.
FieldProblem SetChannels(P& profile, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    const std::size_t dash = text.find('-');
    // Without a dash `find` gives npos and substr(0, npos) is the whole text, so "4" makes both
    // counts 4. A text that starts with a dash has an empty first part and is refused.
    const std::optional<std::int64_t> first = Count(std::string_view(text).substr(0, dash));
    const std::optional<std::int64_t> last =
        dash == std::string::npos ? first : Count(std::string_view(text).substr(dash + 1));
    if (!first || !last) {
        return "must be N or FROM-TO, channel counts from 0 to " + std::to_string(FileChannels);
    }
    // Static and dynamic counts are both filled, and `dynamic` decides which of them
    // StoreProfileChannels uses: "2-8" stores initConn 2, minConn 2, maxConn 8; "4" stores 4 in
    // all three. The order of the two counts is left to CheckProfileEntries, which DialogNotes
    // runs.
    ProfileEntries entries = ProfileEntriesOf(&profile);
    entries.dynamic = dash != std::string::npos;
    entries.staticCount = static_cast<std::int32_t>(*first);
    entries.dynamicFrom = static_cast<std::int32_t>(*first);
    entries.dynamicUpTo = static_cast<std::int32_t>(*last);
    StoreProfileChannels(profile, entries);
    return std::nullopt;
}

// Judges the largest count the profile shows, the upper end for dynamic use, by the dialog's own
// ceiling; SetChannels goes by FileChannels instead.
FieldProblem ChannelsInDialog(const P& profile)
{
    const ProfileEntries shown = ProfileEntriesOf(&profile);
    const std::int32_t most = shown.dynamic ? shown.dynamicUpTo : shown.staticCount;
    if (most > ProfileChannelCeiling) {
        return "the profile dialog takes at most " + std::to_string(ProfileChannelCeiling) +
               " channels";
    }
    return std::nullopt;
}

// Blocking is off without a number of failed calls: the box and the number are one value.
FieldProblem SetBlocking(P& profile, const FieldValue& value)
{
    if (!IsTrue(value)) {
        profile.maxFail = 0;
    } else if (profile.maxFail == 0) {
        // A count already set is kept, so "yes" on a profile with maxFail 3 changes nothing; only
        // 0, which means off, gets the default.
        profile.maxFail = static_cast<std::uint16_t>(NewProfileMaxFail);
    }
    return std::nullopt;
}

// The member and its limit are template arguments, so that each instance is a plain function with
// the signature a table row takes. Highest must fit 16 bits, since the number is narrowed to
// std::uint16_t.
template <std::uint16_t P::*Member, std::int64_t Highest>
FieldProblem SetNumber(P& profile, const FieldValue& value)
{
    return InRange(value, 0, Highest, [&](std::int64_t number) {
        profile.*Member = static_cast<std::uint16_t>(number);
    });
}

// Writes one member alone, where SetChannels sets four together. A record can so come to hold
// values the dialog would not store, which Differs then detects.
template <std::uint8_t P::*Member> FieldProblem SetChannel(P& profile, const FieldValue& value)
{
    return InRange(value, 0, FileChannels, [&](std::int64_t number) {
        profile.*Member = static_cast<std::uint8_t>(number);
    });
}

// `auto` lets one getter serve the 8-bit and the 16-bit members; the braces accept the conversion
// to 64 bits because it cannot lose a value.
template <auto Member> FieldValue GetNumber(const P& profile)
{
    return std::int64_t{profile.*Member};
}

// A time that is off is 0, and shown as null.
template <std::uint16_t P::*Member> FieldValue GetTime(const P& profile)
{
    if (profile.*Member == 0) {
        return {};
    }
    return std::int64_t{profile.*Member};
}

// Null and the number 0 end in the same stored 0, so a time set to 0 reads back as null.
template <std::uint16_t P::*Member> FieldProblem SetTime(P& profile, const FieldValue& value)
{
    if (IsNull(value)) {
        profile.*Member = 0;
        return std::nullopt;
    }
    return SetNumber<Member, FileSeconds>(profile, value);
}

// What the dialog stores for the channels the profile shows.
P Committed(const P& profile)
{
    // The round trip runs on a copy, so asking what the dialog would store leaves the profile
    // itself unchanged.
    P stored = profile;
    StoreProfileChannels(stored, ProfileEntriesOf(&profile));
    return stored;
}

// With initConn 1, minConn 2, maxConn 8 and interval 9, Committed gives 2, 2, 8 and 5: initConn
// and interval differ, minConn and maxConn do not.
template <auto Member> bool Differs(const P& profile)
{
    return profile.*Member != Committed(profile).*Member;
}

// The order of the rows counts for the channels too: `channels` writes initConn, minConn, maxConn
// and interval at once, so it stands before the four rows that set one of them each. Applied in
// table order, a single value then survives.
constexpr FieldRow<P> Profile[] = {
    {"name", Text, "name", "NEW", "rename the profile (set); its partners follow",
     [](const P& p) -> FieldValue { return std::string(std::string_view(p.name)); }, SetName},
    {"channels", Text, "initConn, minConn, maxConn, interval", "N|FROM-TO",
     "B channels: N static, FROM-TO dynamic", GetChannels, SetChannels, ChannelsInDialog},
    // Before the numbers it stands for, which may then say otherwise.
    {"blocking", Boolean, "maxFail (0: off)", "yes|no", "block calls after failures",
     [](const P& p) -> FieldValue { return p.maxFail != 0; }, SetBlocking},
    {"max_fail", Number, "maxFail", "N", "failed calls before blocking", GetNumber<&P::maxFail>,
     SetNumber<&P::maxFail, FileSeconds>},
    {"block_time", Number, "blockTime", "SECONDS", "how long calls stay blocked",
     GetNumber<&P::blockTime>, SetNumber<&P::blockTime, FileSeconds>},
    {"inactivity", NumberOrNull, "minTime (0: off)", "SECONDS|off",
     "close a connection idle this long", GetTime<&P::minTime>, SetTime<&P::minTime>},
    {"max_time", NumberOrNull, "maxTime (0: off)", "SECONDS|off",
     "close every connection after this long", GetTime<&P::maxTime>, SetTime<&P::maxTime>},
    {"interval", Number, "interval", "", "", GetNumber<&P::interval>,
     SetNumber<&P::interval, FileInterval>, nullptr, Differs<&P::interval>, true, false,
     FieldUse::File},
    {"initial_channels", Number, "initConn", "", "", GetNumber<&P::initConn>,
     SetChannel<&P::initConn>, nullptr, Differs<&P::initConn>, true, false, FieldUse::File},
    {"min_channels", Number, "minConn", "", "", GetNumber<&P::minConn>, SetChannel<&P::minConn>,
     nullptr, Differs<&P::minConn>, true, false, FieldUse::File},
    {"max_channels", Number, "maxConn", "", "", GetNumber<&P::maxConn>, SetChannel<&P::maxConn>,
     nullptr, Differs<&P::maxConn>, true, false, FieldUse::File},
};

} // namespace

// Leads from the field a dialog check names to the row that holds its value. The three channel
// counts share one row, and None, which the refused renaming of the default profile gives, counts
// as the name.
std::string_view ProfileFieldName(ProfileField field)
{
    switch (field) {
    case ProfileField::None:
    case ProfileField::Name:
        return "name";
    case ProfileField::MaxFail:
        return "max_fail";
    case ProfileField::BlockTime:
        return "block_time";
    case ProfileField::StaticCount:
    case ProfileField::DynamicFrom:
    case ProfileField::DynamicUpTo:
        return "channels";
    case ProfileField::InactivityTimeout:
        return "inactivity";
    case ProfileField::MaxConnectionTime:
        return "max_time";
    }
    return "name";
}

// Gathers the notes of the rows, then one on blanks around the name, then the dialog's own checks.
// CheckProfileEntries stops at its first failure, so it adds one note at most.
std::vector<FieldNote> DialogNotes(const ProfileRecord& profile, Configuration& config)
{
    std::vector<FieldNote> notes = RowNotes(FieldTable<ProfileRecord>(Profile), profile);
    if (TrimBlanks(profile.name).size() != std::string_view(profile.name).size()) {
        AddNote(notes, "name", "the profile dialog trims the blanks at the ends of a name");
    }
    // The profile is passed as the edited one too, so that its own name is not reported as taken.
    if (auto problem = CheckProfileEntries(config, &profile, ProfileEntriesOf(&profile))) {
        AddNote(notes, ProfileFieldName(problem->field), std::move(problem->message.text));
    }
    return notes;
}

FieldTable<ProfileRecord> ProfileFields()
{
    return Profile;
}

} // namespace ndis
