#pragma once

#include "cli/refusal.h"
#include "config/file_content.h"
#include "config/model.h"

#include <optional>
#include <string_view>

namespace ndis {

// Makes `config` (empty) hold the configuration of the JSON, each record as the file holds it,
// in the order local settings, profiles, partners; `previous` is what FILE held (or an empty
// configuration), whose partners lend their PPP passwords to partners of the same name that
// come without one. The first refusal is returned: malformed JSON, an unknown member, one given
// twice, a wrong type or a value the file cannot hold (naming the member). What only a dialog
// would refuse goes to `warnings` as it is found.
std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, const WarningSink& warnings);
// The same, reading the JSON where it lies when the memory past it leaves the parser room.
std::optional<Refusal> ImportJson(const FileContent& json, Configuration& config,
                                  Configuration& previous, const WarningSink& warnings);

} // namespace ndis
