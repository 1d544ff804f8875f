// Profile edits: the profile dialog's fields set from options, in the order given, then its OK.
#include "cli/edit/option_setters.h"
#include "cli/edit/option_values.h"
#include "cli/edit/record_edits.h"
#include "config/cp1252.h"
#include "config/field_characters.h"
#include "config/format_limits.h"
#include "config/partner_rules.h"
#include "config/profile_rules.h"
#include "config/text.h"
#include "resources/catalogue.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <new>

namespace ndis {
namespace {

// As the name field holds it: the dialog trims what it reads.
std::optional<Refusal> SetName(ProfileEntries& entries, const OptionView& option)
{
    // Take hands back a refusal, or stores the value in its second argument. The text goes through
    // FieldText as typed, before the spaces at its ends are trimmed.
    if (auto refused =
            Take(FieldText("name", option.value, NameCapacity, ProfileNameEnds), entries.name)) {
        return refused;
    }
    TrimWhitespace(entries.name);
    return std::nullopt;
}

// N static channels, or FROM-TO dynamic ones.
std::optional<Refusal> SetChannels(ProfileEntries& entries, const OptionView& option)
{
    const std::string_view value = option.value;
    const std::string_view takes = CatalogueText("N or FROM-TO, each from 1 to 15");
    const std::size_t dash = value.find('-');
    std::int32_t first = 0;
    // The refusal Number gives is dropped for one that shows the whole value and both forms it may
    // have. Without a dash, substr takes the entire text, so "4" is read here as the static count.
    if (Take(Number("channels", value.substr(0, dash), 1, ProfileChannelCeiling), first)) {
        return BadValue("channels", value, takes);
    }
    if (dash == std::string_view::npos) {
        entries.dynamic = false;
        entries.staticCount = first;
        return std::nullopt;
    }
    std::int32_t last = 0;
    if (Take(Number("channels", value.substr(dash + 1), 1, ProfileChannelCeiling), last)) {
        return BadValue("channels", value, takes);
    }
    // "2-6" sets a dynamic range from 2 to 6 and leaves the static count as it was, just as a
    // static count leaves the range. The two ends are not compared here; CheckProfileEntries gets
    // them once all options are set.
    entries.dynamic = true;
    entries.dynamicFrom = first;
    entries.dynamicUpTo = last;
    return std::nullopt;
}

// At least 1, whereas the block time below may also be 0.
std::optional<Refusal> SetMaxFail(ProfileEntries& entries, const OptionView& option)
{
    return Take(Number(option.name, option.value, 1, ProfileSecondsCeiling), entries.maxFail);
}

std::optional<Refusal> SetBlockTime(ProfileEntries& entries, const OptionView& option)
{
    return Take(Number(option.name, option.value, 0, ProfileSecondsCeiling), entries.blockTime);
}

std::optional<Refusal> SetBlocking(ProfileEntries& entries, const OptionView& option)
{
    bool blocking = false;
    if (auto refused = Take(YesNo("blocking", option.value), blocking)) {
        return refused;
    }
    // The option says whether to block and the entry whether blocking is off, so "yes" stores
    // false.
    entries.blockingDisabled = !blocking;
    return std::nullopt;
}

// Shared by both timeouts, each of which has a switch and a number. "off" clears the switch but
// keeps the seconds already entered; 0 lies in the range passed, so it counts as a number and
// turns the switch on.
std::optional<Refusal> SetTimeout(const OptionView& option, bool& enabled, std::int32_t& seconds)
{
    std::optional<std::int32_t> timeout;
    if (auto refused = Take(NumberOrOff(option.name, option.value, 0, ProfileSecondsCeiling, "off"),
                            timeout)) {
        return refused;
    }
    enabled = timeout.has_value();
    if (timeout) {
        seconds = *timeout;
    }
    return std::nullopt;
}

std::optional<Refusal> SetInactivity(ProfileEntries& entries, const OptionView& option)
{
    return SetTimeout(option, entries.inactivityTimeoutEnabled, entries.inactivityTimeout);
}

std::optional<Refusal> SetMaxTime(ProfileEntries& entries, const OptionView& option)
{
    return SetTimeout(option, entries.maxConnectionTimeEnabled, entries.maxConnectionTime);
}

// ApplyOption finds an option's setter here, and ProfileSetterNames lists the same table, so an
// option added here is both applied and listed.
constexpr OptionSetter<ProfileEntries> ProfileSetters[] = {
    {"name", SetName},         {"channels", SetChannels},
    {"max_fail", SetMaxFail},  {"block_time", SetBlockTime},
    {"blocking", SetBlocking}, {"inactivity", SetInactivity},
    {"max_time", SetMaxTime},
};

} // namespace

std::vector<std::string_view> ProfileSetterNames()
{
    return SetterNames<ProfileEntries>(ProfileSetters);
}

// Adds a profile when `profile` is null, otherwise changes that one; `name` is read only when
// adding. The options work on a copy of the entries, so a refusal returns before the configuration
// or the journal is touched.
std::optional<Refusal> RecordEdits::EditProfile(ProfileRecord* profile, std::string_view name,
                                                OptionViews options)
{
    ProfileEntries entries = ProfileEntriesOf(profile);
    if (!profile) {
        // The name goes in before the options, so a "name" option among them replaces it.
        if (auto refused = SetName(entries, {"name", name})) {
            return refused;
        }
    }
    for (const OptionView& option : options) {
        if (auto refused = ApplyOption<ProfileEntries>(ProfileSetters, entries, option)) {
            return refused;
        }
    }
    // Checked once after the last option, so that entries which fit together only when all are set
    // are not refused halfway.
    if (const auto problem = CheckProfileEntries(config, profile, entries)) {
        return Refusal{problem->message, std::string(ProfileFieldName(problem->field))};
    }
    // The journal must hear of the change before CommitProfile makes it: an existing record is
    // noted by itself, while a new one has the journal keep the start.
    if (profile) {
        journal.Profile(*profile);
    } else {
        journal.KeepStart();
    }
    // A failed commit is treated as running out of memory, not as a refusal, since the entries
    // have passed their checks.
    if (!CommitProfile(config, profile, entries)) {
        throw std::bad_alloc();
    }
    return std::nullopt;
}

std::optional<Refusal> RecordEdits::ProfileAdd(std::string_view name, OptionViews options)
{
    return EditProfile(nullptr, name, options);
}

std::optional<Refusal> RecordEdits::ProfileSet(std::string_view typed, OptionViews options)
{
    const std::string name = Utf8ToCp1252(typed).value_or(std::string());
    const ProfileLookup found = FindProfile(config, name);
    // A name that has no CP1252 form is looked up as an empty string and shown as "?" in the
    // refusal.
    if (!IsKnownProfile(found)) {
        const std::string shown = Utf8ToCp1252(typed).value_or("?");
        return Refusal{
            {NoTableText, FormatText(CatalogueText("no profile is named %s"), shown.c_str())},
            "name"};
    }
    ProfileRecord* profile = nullptr;
    // A known profile without a record of its own is the built-in default, which is handled in the
    // other branch.
    if (const auto* record = std::get_if<ProfileRecord*>(&found)) {
        profile = *record;
    } else {
        // As in the partner dialog, the built-in default gets a record to edit.
        journal.KeepStart();
        profile = AppendDefaultProfileRecord(config);
        if (!profile) {
            throw std::bad_alloc();
        }
        // The record was appended only for this edit, so a refusal takes it out again and the
        // configuration is left as it was.
        if (auto refused = EditProfile(profile, name, options)) {
            DeleteProfile(config, profile);
            return refused;
        }
        return std::nullopt;
    }
    return EditProfile(profile, name, options);
}

std::optional<Refusal> RecordEdits::ProfileDelete(std::string_view typed)
{
    const std::string name = Utf8ToCp1252(typed).value_or(std::string());
    // What cannot be deleted is either the default profile, which is refused, or a name with
    // nothing to delete, which counts as done.
    if (!ProfileButtonsFor(config, name).deletable) {
        if (EqualsIgnoringCase(name, DefaultProfileName)) {
            return Refusal{{NoTableText, CatalogueText("the default profile cannot be deleted")},
                           "name"};
        }
        return std::nullopt;
    }
    const ProfileLookup found = FindProfile(config, name);
    journal.KeepStart();
    // std::get throws unless the name has a record, so this line relies on the `deletable` check
    // above.
    DeleteProfileForEveryPartner(config, std::get<ProfileRecord*>(found));
    return std::nullopt;
}

} // namespace ndis
