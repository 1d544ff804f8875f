#pragma once

#include "config/model.h"

#include <string>

namespace ndis {

enum class SaveResult {
    Saved,
    CannotOpen,  // nothing was written; the previous file is as it was
    WriteFailed, // the previous file is as it was
};

// Writes the configuration to `path` (file-system bytes) in the driver's layout. The bytes go to
// a new file in the target's directory that replaces the target only once all of them are on
// disk, so a failed save never leaves a cut file behind. What replaces a file keeps its owner and
// group (as far as this user may give them), its mode, ACL and extended attributes, but is a new
// file: another hard link to the old one keeps the old content. A new file is for its owner only,
// since it may hold PPP passwords.
SaveResult SaveConfigurationFile(Configuration& config, const std::string& path);

} // namespace ndis
