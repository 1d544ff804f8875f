// Local settings edits: the dialog's fields set from options, in the order given, then its OK.
#include "cli/edit/option_setters.h"
#include "cli/edit/option_values.h"
#include "cli/edit/record_edits.h"
#include "config/cp1252.h"
#include "config/field_characters.h"
#include "config/field_table.h"
#include "config/format_limits.h"
#include "config/local_settings_rules.h"
#include "resources/catalogue.h"
#include "resources/strings.h"

#include <algorithm>

namespace ndis {
namespace {

// What the local settings dialog holds while options are applied, and the controllers it offers.
struct LocalForm
{
    // A working copy: an option that is refused leaves the configuration untouched.
    LocalSettingsEntry entry;
    const ControllerInventory& inventory;
};

// Controller numbers as the dialog's boxes are captioned, separated by commas; only the boxes
// the dialog enables can be checked.
std::optional<Refusal> SetControllers(LocalForm& form, const OptionView& option)
{
    const std::string_view value = option.value;
    // The highest box is offered - 1: with 4 offered, 0 to 3 are taken, and with none every number
    // is refused.
    const int offered = OfferedControllers(form.inventory);
    std::uint16_t checked = 0;
    std::string_view rest = value;
    // An empty value skips the loop and unchecks every box. Otherwise each pass takes the text
    // before the next comma, so "1," is refused for its empty last part.
    while (!value.empty()) {
        const std::size_t comma = rest.find(',');
        std::int32_t number = 0;
        // The refusal of one part is replaced by one that shows the whole list.
        if (Take(Number("controllers", rest.substr(0, comma), 0, offered - 1), number)) {
            return BadValue(
                "controllers", value,
                FormatText(CatalogueText("controller numbers from 0 to %d, separated by commas"),
                           int{offered - 1}));
        }
        // Bit n stands for controller n: "0,2" gives 1 | 4 = 5, and a repeated number changes
        // nothing.
        checked = static_cast<std::uint16_t>(checked | (1u << number));
        if (comma == std::string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    // Stored only once the whole list is read, in place of the earlier selection rather than added
    // to it.
    form.entry.checkedControllers = checked;
    return std::nullopt;
}

// The address as the file keeps it, 12 digits: also taken as six pairs joined by ':' or by '-'
// throughout, the forms other tools print. Anything else stays as given for the field's check.
std::string MacDigits(std::string_view value)
{
    constexpr std::size_t Pairs = 6;
    // Six pairs and five separators make 17 characters; the first separator, at index 2, sets the
    // one expected throughout.
    if (value.size() != Pairs * 3 - 1 || (value[2] != ':' && value[2] != '-')) {
        return std::string(value);
    }
    std::string digits;
    for (std::size_t i = 0; i < Pairs; ++i) {
        // The separators before pairs 1 to 5 stand at indexes 2, 5, 8, 11 and 14. One that differs
        // returns the text unchanged, and the hex check then refuses it.
        if (i > 0 && value[i * 3 - 1] != value[2]) {
            return std::string(value);
        }
        digits += value.substr(i * 3, 2);
    }
    return digits;
}

std::optional<Refusal> SetMac(LocalForm& form, const OptionView& option)
{
    // FieldText's own refusal is dropped for one that names all the accepted forms.
    if (Take(FieldText(option.name, MacDigits(option.value), MacAddressLength, {}, HexDigits),
             form.entry.ethernetAddress)) {
        return BadValue(option.name, option.value,
                        "12 hexadecimal digits, alone or in pairs joined by ':' or '-'");
    }
    return std::nullopt;
}

std::optional<Refusal> SetChannels(LocalForm& form, const OptionView& option)
{
    return Take(Number(option.name, option.value, LocalChannelFloor, LocalChannelCeiling),
                form.entry.channelCount);
}

std::optional<Refusal> SetIp(LocalForm& form, const OptionView& option)
{
    // The true lets "none" empty the address, which the partner's SetIp does not allow.
    return Take(Octets(option.name, option.value, true), form.entry.ipOctets);
}

std::optional<Refusal> SetX121(LocalForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, AddressCapacity, {}, DecimalDigits),
                form.entry.x121Address);
}

std::optional<Refusal> SetNui(LocalForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, AddressCapacity, CommentStart),
                form.entry.nui);
}

std::optional<Refusal> SetPppId(LocalForm& form, const OptionView& option)
{
    return Take(FieldText(option.name, option.value, AddressCapacity, CommentStart),
                form.entry.pppId);
}

// The names are the field names, with '_', so that the field of a problem can be compared with the
// options given.
constexpr OptionSetter<LocalForm> LocalSetters[] = {
    {"channels", SetChannels},
    {"ip", SetIp},
    {"x121", SetX121},
    {"nui", SetNui},
    {"ppp_id", SetPppId},
    {"mac", SetMac},
    {"controllers", SetControllers},
};

// A value as an option would give it.
std::string OptionValueText(const FieldValue& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "'" + Cp1252ToUtf8(*text) + "'";
    }
    // {0, 2} reads "0,2", the form SetControllers takes.
    if (const auto* numbers = std::get_if<std::vector<std::int64_t>>(&value)) {
        std::string list;
        for (const std::int64_t number : *numbers) {
            list += (list.empty() ? "" : ",") + std::to_string(number);
        }
        return list;
    }
    if (const auto* truth = std::get_if<bool>(&value)) {
        return *truth ? "yes" : "no";
    }
    return "none";
}

// The check refused a value that the file held, not one the edit gave: said, as the message
// alone would point at the options given.
std::string FromFileNote(const std::string& field, const SystemSettings& local)
{
    // A field without a row in the table gives an empty note.
    const FieldRow<SystemSettings>* row = FieldNamed(LocalFields(), field);
    if (!row) {
        return {};
    }
    return OptionName(field) + " " + OptionValueText(row->get(local)) +
           " comes from the file; no option of this edit set it";
}

} // namespace

std::vector<std::string_view> LocalSetterNames()
{
    return SetterNames<LocalForm>(LocalSetters);
}

std::vector<OptionView> ViewsOf(const EditOptions& options)
{
    std::vector<OptionView> views;
    views.reserve(options.size());
    for (const EditOption& option : options) {
        // The views point into `options`, which must outlive them.
        views.push_back({option.name, option.value});
    }
    return views;
}

RecordEdits::RecordEdits(Configuration& edited, EditJournal& changeJournal,
                         std::istream& standardInput)
    : config(edited), input(standardInput), journal(changeJournal)
{
}

const ControllerInventory& RecordEdits::Controllers()
{
    // The controllers are looked for on the first call only; later edits share the result.
    if (!controllers) {
        controllers.emplace();
        DiscoverControllers(*controllers);
    }
    return *controllers;
}

std::optional<Refusal> RecordEdits::LocalSet(OptionViews options)
{
    const ControllerInventory& inventory = Controllers();
    // The form starts from the settings as stored, so options left out keep their values.
    LocalForm form{LocalSettingsEntryOf(config.system, inventory), inventory};
    for (const OptionView& option : options) {
        if (auto refused = ApplyOption<LocalForm>(LocalSetters, form, option)) {
            return refused;
        }
    }
    const LocalSettingsEntry& entry = form.entry;
    // The entry as a whole is checked only after the last option, so a state between two options
    // is not refused here.
    if (const auto problem = CheckLocalSettings(entry, inventory)) {
        const std::string field(LocalSettingsFieldName(problem->field));
        Refusal refusal{problem->message, field};
        const bool given =
            std::any_of(options.begin(), options.end(),
                        [&](const OptionView& option) { return option.name == field; });
        if (!given) {
            // The note reads config.system, which still holds the value from before this edit, as
            // nothing is stored yet.
            refusal.fromFile = FromFileNote(field, config.system);
        }
        return refusal;
    }
    // The only write to the configuration here. The journal needs no call first: its constructor
    // already took the local settings.
    StoreLocalSettings(config, entry, inventory);
    return std::nullopt;
}

} // namespace ndis
