#include "config/local_settings_rules.h"

#include "config/format_limits.h"
#include "config/text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <algorithm>

namespace ndis {

namespace {

std::uint16_t OfferedMask(const ControllerInventory& inventory)
{
    // Three controllers give 8 - 1 = 0x0007. Sixteen give 0x10000 - 1 = 0xFFFF, which works
    // because the shift is done in unsigned int and narrowed only afterwards.
    return static_cast<std::uint16_t>((1u << OfferedControllers(inventory)) - 1);
}

// As the dialog read it: at most the field's capacity, then without blanks around it.
std::string_view StoredText(std::string_view text)
{
    // Cutting comes first, so leading blanks use up capacity. The result is a view into the
    // argument.
    return TrimBlanks(text.substr(0, AddressCapacity));
}

std::optional<LocalSettingsProblem> Problem(StringId textId, LocalSettingsField field)
{
    return LocalSettingsProblem{FormatMessage(textId), field};
}

} // namespace

int OfferedControllers(const ControllerInventory& inventory)
{
    return std::clamp<int>(inventory.ControllerCount, 0, static_cast<int>(MaxControllers));
}

int ChannelBound(const ControllerInventory& inventory, std::uint16_t checkedControllers)
{
    // Bits beyond the offered controllers are ignored. Two checked controllers with 2 and 30
    // channels add up to 32, which is returned as 15.
    int sum = 0;
    for (int i = 0; i < OfferedControllers(inventory); ++i) {
        if (checkedControllers & (1u << i)) {
            sum += inventory.BChannels[static_cast<std::size_t>(i)];
        }
    }
    return std::min(sum, static_cast<int>(LocalChannelCeiling));
}

void FillDefaultEthernetAddress(SystemSettings& system)
{
    if (system.macAddress.empty()) {
        system.macAddress = DefaultEthernetAddress;
    }
}

LocalSettingsEntry LocalSettingsEntryOf(const SystemSettings& system,
                                        const ControllerInventory& inventory)
{
    LocalSettingsEntry entry;
    // A stored mask of 0xFFFF with two controllers offered shows as 0x0003; the other bits stay in
    // the settings, where StoreLocalSettings picks them up again.
    entry.checkedControllers = system.controllerMask & OfferedMask(inventory);
    entry.channelCount = system.numChannel;
    if (!system.ipAddress.IsZero()) {
        for (std::size_t i = 0; i < entry.ipOctets.size(); ++i) {
            entry.ipOctets[i] = system.ipAddress.octets[i];
        }
    }
    entry.x121Address = system.x121Address;
    entry.nui = system.nui;
    entry.pppId = system.pppId;
    entry.ethernetAddress =
        system.macAddress.empty() ? DefaultEthernetAddress : std::string_view(system.macAddress);
    return entry;
}

std::optional<LocalSettingsProblem> CheckLocalSettings(const LocalSettingsEntry& entry,
                                                       const ControllerInventory& inventory)
{
    const int bound = ChannelBound(inventory, entry.checkedControllers);
    if (bound == 0) {
        return Problem(TextNoControllerSelected, LocalSettingsField::Controllers);
    }
    if (entry.channelCount < LocalChannelFloor || entry.channelCount > bound) {
        return LocalSettingsProblem{
            FormatMessage(TextChannelCountInvalid, int{LocalChannelFloor}, bound),
            LocalSettingsField::ChannelCount};
    }
    if (!NoAddressEntered(entry.ipOctets)) {
        if (const std::optional<std::size_t> octet = FirstInvalidOctet(entry.ipOctets)) {
            return Problem(
                TextIpAddressInvalid,
                static_cast<LocalSettingsField>(static_cast<int>(LocalSettingsField::IpOctet1) +
                                                static_cast<int>(*octet)));
        }
    }
    const std::size_t ethernetLength = entry.ethernetAddress.size();
    if (ethernetLength != 0 && ethernetLength != MacAddressLength) {
        return Problem(TextEthernetAddressInvalid, LocalSettingsField::EthernetAddress);
    }
    return std::nullopt;
}

void StoreLocalSettings(Configuration& config, const LocalSettingsEntry& entry,
                        const ControllerInventory& inventory)
{
    SystemSettings& system = config.system;
    const std::uint16_t offered = OfferedMask(inventory);
    // With 0xFFFF stored, two controllers offered and only the first checked, this gives 0xFFFC |
    // 0x0001 = 0xFFFD.
    system.controllerMask = static_cast<std::uint16_t>((system.controllerMask & ~offered) |
                                                       (entry.checkedControllers & offered));
    // The narrowing loses nothing, since a checked count is at most 15.
    system.numChannel = static_cast<std::int16_t>(entry.channelCount);
    system.ipAddress = AddressFromOctets(entry.ipOctets);
    system.x121Address = StoredText(entry.x121Address);
    system.nui = StoredText(entry.nui);
    system.pppId = StoredText(entry.pppId);
    system.macAddress = std::string_view(entry.ethernetAddress).substr(0, MacAddressLength);
    // Set even when the entry equals what was stored.
    config.changed = true;
}

} // namespace ndis
