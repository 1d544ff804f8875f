#pragma once

#include "config/model.h"

#include <string_view>

namespace ndis {

// Whether `text` is part of the partner's name or of its IP address as the dialogs show it
// (10.0.1.2), the letters a to z in either case. An empty text is part of nothing, and an address
// of 0.0.0.0, which names none, is not looked at: "0" would find every partner without one.
bool PartnerMatches(const HostRecord& partner, std::string_view text);

} // namespace ndis
