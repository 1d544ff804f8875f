#pragma once

#include "config/model.h"
#include "config/tables.h"

#include <cstddef>
#include <string_view>

namespace ndis {

// The protocol table row a host's protocol keyword names; null when it names none.
inline const ProtocolEntry* ProtocolRow(std::string_view keyword)
{
    const int number = FindProtocol(keyword);
    return number < 0 ? nullptr : &ProtocolTable[static_cast<std::size_t>(number)];
}

} // namespace ndis
