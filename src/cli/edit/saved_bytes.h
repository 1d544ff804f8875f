#pragma once

#include "config/model.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ndis {

// The bytes the save writes for `config`, in one buffer of about `expectedSize`.
std::string SavedBytes(Configuration& config, std::size_t expectedSize);

// Whether the save writes exactly `bytes` for `config`, found without a second buffer.
bool SavesAs(Configuration& config, std::string_view bytes);

} // namespace ndis
