/*
 * Treats an empty octet field and a 0 alike when asking whether an address was entered at all, but
 * tells them apart when looking for the field at fault.
 */
#include "config/ip_entry.h"

#include <algorithm>

namespace ndis {

bool NoAddressEntered(const OctetEntries& octets)
{
    return std::all_of(octets.begin(), octets.end(), [](const std::optional<std::int32_t>& octet) {
        return octet.value_or(0) == 0;
    });
}

std::optional<std::size_t> FirstInvalidOctet(const OctetEntries& octets)
{
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (!octets[i] || (i == 0 && *octets[i] == 0)) {
            return i;
        }
    }
    return std::nullopt;
}

IpAddress AddressFromOctets(const OctetEntries& octets)
{
    IpAddress address;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        address.octets[i] = static_cast<std::uint8_t>(octets[i].value_or(0));
    }
    return address;
}

} // namespace ndis
