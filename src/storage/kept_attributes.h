#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace ndis {

// Gives the new, still unnamed file `file` what the old file at `oldPath` (with status `old`)
// had: its owner and group as far as this user may give them, its ACL and other extended
// attributes and, last, since changing the owner may clear the set-id bits, its mode. Returns
// what could not be kept (the names SaveResult documents); the mode given then is one that
// grants nobody more than the old file did.
std::vector<std::string> KeepAttributes(int file, const std::string& oldPath,
                                        const struct stat& old);

} // namespace ndis
