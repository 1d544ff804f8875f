#pragma once

#include "config/ip_entry.h"
#include "fields/ip_octet_edit.h"

#include <array>

class QWidget;

namespace ndis {

using OctetFields = std::array<IpOctetEdit, 4>;

// Attaches the four octet fields of an address: the first takes 1 to 255, the others 0 to 255,
// each at most three digits.
void BindOctetFields(OctetFields& fields, QWidget* dialog, const std::array<int, 4>& controlIds);

// The value of each field, none for an empty one.
OctetEntries OctetEntriesOf(const OctetFields& fields);

} // namespace ndis
