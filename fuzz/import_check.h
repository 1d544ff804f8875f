#pragma once

#include <string>
#include <string_view>

namespace ndis {

// Imports `bytes` as JSON into an empty configuration. Any bytes must end in a refusal or in a
// configuration whose export gives back every member the JSON gave (the number order, and a
// service or protocol given by name, aside); one that also passes the checks made before saving
// must export and import again to the same saved bytes. False with a description when not.
bool ImportIsClean(std::string_view bytes, std::string& failure);

// Reads `bytes` as a configuration file: when check would accept it, the import of its export
// must give the bytes the save writes for it. False with a description when it does not.
bool ExportImportsToTheSavedBytes(std::string_view bytes, std::string& failure);

} // namespace ndis
