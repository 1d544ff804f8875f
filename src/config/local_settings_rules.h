#pragma once

#include "config/controller_inventory.h"
#include "config/entry_problem.h"
#include "config/ip_entry.h"
#include "config/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// Filled into a configuration without an Ethernet address whenever the local system settings
// are opened, so the user sees what the driver will use.
inline constexpr std::string_view DefaultEthernetAddress = "020000000001";

// The B channels the driver may use in all: at least 1, at most LocalChannelCeiling, and never
// more than the checked controllers offer.
inline constexpr std::int32_t LocalChannelFloor = 1;
inline constexpr std::int32_t LocalChannelCeiling = 15;

// What the local system settings dialog holds when OK is pressed; texts are Windows-1252 bytes
// as the fields hold them.
struct LocalSettingsEntry
{
    std::uint16_t checkedControllers = 0; // bit i: the box of controller i is checked
    std::int32_t channelCount = 0;        // 0 when the field is empty
    OctetEntries ipOctets{};
    std::string x121Address{};
    std::string nui{};
    std::string pppId{};
    std::string ethernetAddress{};
};

// The entries the dialog shows for the settings: the offered controllers' boxes, no address as
// four empty octet fields, and the default Ethernet address where none is set.
LocalSettingsEntry LocalSettingsEntryOf(const SystemSettings& system,
                                        const ControllerInventory& inventory);

// The fields the checks name: the dialog's and those of the checks before a save.
enum class LocalSettingsField {
    Controllers, // the first controller's box
    ChannelCount,
    IpOctet1, // the octets follow in order
    IpOctet2,
    IpOctet3,
    IpOctet4,
    X121Address,
    PppId,
    EthernetAddress,
};

// The JSON member and option of a field the checks name ("ip" for each octet).
std::string_view LocalSettingsFieldName(LocalSettingsField field);

// The field of a JSON member (the first octet for "ip"); none for a member no check names.
std::optional<LocalSettingsField> LocalSettingsFieldNamed(std::string_view name);

// The first check that fails; the channel count's message names the bounds.
using LocalSettingsProblem = EntryProblem<LocalSettingsField>;

// How many controllers the dialog offers: the inventory's count, at most 16 (and never below 0).
int OfferedControllers(const ControllerInventory& inventory);

// The B channels of the offered controllers whose bit is set, added up and held at the ceiling.
int ChannelBound(const ControllerInventory& inventory, std::uint16_t checkedControllers);

void FillDefaultEthernetAddress(SystemSettings& system);

// The checks in their order: a controller, the channel count, the IP address, the Ethernet
// address. None when the entry may be stored.
std::optional<LocalSettingsProblem> CheckLocalSettings(const LocalSettingsEntry& entry,
                                                       const ControllerInventory& inventory);

// Stores an entry that passed the checks and marks the configuration changed. The mask bits of
// controllers that are not offered keep their values, so a file written for another machine's
// controllers loses nothing.
void StoreLocalSettings(Configuration& config, const LocalSettingsEntry& entry,
                        const ControllerInventory& inventory);

} // namespace ndis
