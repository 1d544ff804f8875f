// The fields of the local settings.
#include "config/field_characters.h"
#include "config/field_values.h"
#include "config/format_limits.h"
#include "config/local_settings_rules.h"

#include <algorithm>

namespace ndis {
namespace {

using namespace field_values;
using S = SystemSettings;
using enum FieldKind;

// The reader's ranges.
constexpr std::int64_t FileChannels = 300;
constexpr std::int64_t FileMtu = 32000;

template <RecordText S::*Member> FieldValue GetText(const S& local)
{
    return std::string(std::string_view(local.*Member));
}

template <RecordText S::*Member> FieldProblem SetText(S& local, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (auto problem = FileTextProblem(text, AddressCapacity)) {
        return problem;
    }
    local.*Member = text;
    return std::nullopt;
}

FieldProblem X121InDialog(const S& local)
{
    const std::string_view text = local.x121Address;
    if (text.find_first_not_of(DecimalDigits) != std::string_view::npos) {
        return "the local settings dialog takes only digits for an X.121 address";
    }
    return std::nullopt;
}

// Twelve hexadecimal digits, or none (the save writes no line for it).
FieldProblem SetMac(S& local, const FieldValue& value)
{
    const std::string& text = TextOf(value);
    if (!text.empty() && (text.size() != MacAddressLength ||
                          text.find_first_not_of(HexDigits) != std::string::npos)) {
        return "must be 12 hexadecimal digits or empty";
    }
    local.macAddress = text;
    return std::nullopt;
}

FieldValue GetControllers(const S& local)
{
    std::vector<std::int64_t> numbers;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(MaxControllers); ++i) {
        if (local.controllerMask & (1u << i)) {
            numbers.push_back(i);
        }
    }
    return numbers;
}

// Numbered from 0 as the dialog's boxes are; every bit of the mask is kept, also of controllers
// this machine does not have.
FieldProblem SetControllers(S& local, const FieldValue& value)
{
    const auto& numbers = std::get<std::vector<std::int64_t>>(value);
    std::uint16_t mask = 0;
    for (const std::int64_t number : numbers) {
        if (number < 0 || number >= static_cast<std::int64_t>(MaxControllers)) {
            return "must be a list of controller numbers from 0 to " +
                   std::to_string(MaxControllers - 1);
        }
        mask = static_cast<std::uint16_t>(mask | (1u << number));
    }
    local.controllerMask = mask;
    return std::nullopt;
}

template <std::uint16_t Flag> FieldValue GetFlag(const S& local)
{
    return (local.flags & Flag) != 0;
}

template <std::uint16_t Flag> FieldProblem SetFlagOf(S& local, const FieldValue& value)
{
    SetFlag(local.flags, Flag, IsTrue(value));
    return std::nullopt;
}

constexpr FieldRow<S> Local[] = {
    {"channels", Number, "numChannel", "N", "B channels the driver may use",
     [](const S& s) -> FieldValue { return std::int64_t{s.numChannel}; },
     [](S& s, const FieldValue& v) {
         return InRange(v, 0, FileChannels,
                        [&](std::int64_t n) { s.numChannel = static_cast<std::int16_t>(n); });
     }},
    {"ip", TextOrNull, "ipAddress", "ADDRESS|none", "the local IP address",
     [](const S& s) { return AddressValue(s.ipAddress); },
     [](S& s, const FieldValue& v) { return SetAddress(s.ipAddress, v); }},
    {"x121", Text, "x121Address", "DIGITS", "the local X.121 address", GetText<&S::x121Address>,
     SetText<&S::x121Address>, X121InDialog},
    {"nui", Text, "nui", "TEXT", "the network user identification", GetText<&S::nui>,
     SetText<&S::nui>},
    {"ppp_id", Text, "pppId", "ID", "the local PPP ID", GetText<&S::pppId>, SetText<&S::pppId>},
    {"mac", Text, "macAddress", "HEX",
     "the Ethernet address, 12 hexadecimal digits,\nalone or in pairs joined by ':' or '-'",
     GetText<&S::macAddress>, SetMac},
    {"controllers", NumberList, "controllerMask", "LIST",
     "the controllers to use, numbered from 0 as\nthe local settings dialog numbers "
     "them,\nseparated by commas",
     GetControllers, SetControllers},
    {"mtu", NumberOrNull, "mtu (0: none)", "", "",
     [](const S& s) -> FieldValue {
         return s.mtu != 0 ? FieldValue(std::int64_t{s.mtu}) : FieldValue();
     },
     [](S& s, const FieldValue& v) -> FieldProblem {
         if (IsNull(v)) {
             s.mtu = 0;
             return std::nullopt;
         }
         return InRange(v, 0, FileMtu,
                        [&](std::int64_t n) { s.mtu = static_cast<std::uint16_t>(n); });
     },
     nullptr, nullptr, true, false, FieldUse::File},
    {"load_high", Boolean, "flags: SysLoadHigh", "", "", GetFlag<SysLoadHigh>,
     SetFlagOf<SysLoadHigh>, nullptr, nullptr, true, false, FieldUse::File},
    {"pkt_assembly", Boolean, "flags: SysPktAssembly", "", "", GetFlag<SysPktAssembly>,
     SetFlagOf<SysPktAssembly>, nullptr, nullptr, true, false, FieldUse::File},
};

struct CheckedField
{
    LocalSettingsField field;
    std::string_view name;
};

// The fields the checks name with their members' names; every octet has the address's.
constexpr CheckedField CheckedFields[] = {
    {LocalSettingsField::Controllers, "controllers"},
    {LocalSettingsField::ChannelCount, "channels"},
    {LocalSettingsField::IpOctet1, "ip"},
    {LocalSettingsField::IpOctet2, "ip"},
    {LocalSettingsField::IpOctet3, "ip"},
    {LocalSettingsField::IpOctet4, "ip"},
    {LocalSettingsField::X121Address, "x121"},
    {LocalSettingsField::PppId, "ppp_id"},
    {LocalSettingsField::EthernetAddress, "mac"},
};

} // namespace

std::string_view LocalSettingsFieldName(LocalSettingsField field)
{
    for (const auto& [named, name] : CheckedFields) {
        if (named == field) {
            return name;
        }
    }
    return "";
}

std::optional<LocalSettingsField> LocalSettingsFieldNamed(std::string_view name)
{
    for (const auto& [field, named] : CheckedFields) {
        if (named == name) {
            return field;
        }
    }
    return std::nullopt;
}

std::vector<FieldNote> DialogNotes(const SystemSettings& local,
                                   const ControllerInventory& controllers)
{
    std::vector<FieldNote> notes = RowNotes(FieldTable<SystemSettings>(Local), local);
    if (auto problem = CheckLocalSettings(LocalSettingsEntryOf(local, controllers), controllers)) {
        AddNote(notes, LocalSettingsFieldName(problem->field), std::move(problem->message.text));
    }
    return notes;
}

FieldTable<SystemSettings> LocalFields()
{
    return Local;
}

} // namespace ndis
