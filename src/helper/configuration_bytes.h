#pragma once

#include "config/model.h"

#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// Why `bytes` are not a configuration the editor would save, in a few words for the helper's one
// line; none when they are: they read without a single warning, have a partner, pass every check
// the editor makes before saving, and the writer gives exactly them back. So the helper can put
// nothing into a root file that the editor could not have written there itself.
std::optional<std::string> ConfigurationBytesRefusal(std::string_view bytes);

// The bytes of `config` as the helper takes them: what the writer makes of them once read back.
// A read groups a partner's numbers by direction (all outgoing, then all incoming, then those
// for both), so the writer's bytes of numbers in any other order would not read back to
// themselves; read once, they do, and they read as the same configuration.
std::string HelperBytes(Configuration& config);

} // namespace ndis
