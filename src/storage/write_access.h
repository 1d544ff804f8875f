#pragma once

#include <string>

namespace ndis {

// Whether this user's save could put a new file in place at `path` (links followed), as far as
// access rights and a read-only file system tell: the folder must take a new name, and in a
// sticky folder the old file must be the user's or the folder's. The file's own mode does not
// matter, since a save replaces it, and a path that leads nowhere is not refused by rights.
// Asked before the user edits, so the window can say it.
bool SaveMayReplace(const std::string& path);

} // namespace ndis
