#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// Why `bytes` are not a configuration the editor would save, in a few words for the helper's one
// line; none when they are: they read without a single warning, have a partner, pass every check
// the editor makes before saving, and the writer gives exactly them back. So the helper can put
// nothing into a root file that the editor could not have written there itself.
std::optional<std::string> ConfigurationBytesRefusal(std::string_view bytes);

} // namespace ndis
