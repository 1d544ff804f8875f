#pragma once

#include <string>
#include <string_view>

namespace ndis {

// Imports `bytes` as JSON into an empty configuration. Any bytes must end in a refusal or in a
// configuration; one that also passes the checks made before saving must export and import
// again to the same saved bytes. False with a description when it does not.
bool ImportIsClean(std::string_view bytes, std::string& failure);

} // namespace ndis
