#pragma once

#include "config/model.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ndis {

// The four octet fields of an IP address as a dialog read them: the value of each, none for an
// empty field.
using OctetEntries = std::array<std::optional<std::int32_t>, 4>;

// Whether every field is empty or 0: no address.
bool NoAddressEntered(const OctetEntries& octets);

// The first field, in order, that is empty or, for the first one, holds 0; none when the four
// make an address.
std::optional<std::size_t> FirstInvalidOctet(const OctetEntries& octets);

// The address in dotted order, an empty field counting as 0. Each value keeps its low byte, as
// the fields never admit more than 255.
IpAddress AddressFromOctets(const OctetEntries& octets);

} // namespace ndis
