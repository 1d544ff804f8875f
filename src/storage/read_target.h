#pragma once

#include "config/file_content.h"
#include "config/model.h"
#include "config/queries.h"
#include "storage/file_identity.h"
#include "storage/save_target.h"

namespace ndis {

// Reads the whole file `target` leads to, as ReadFileContent reads a path, and notes in `read`
// the file read, from the descriptor it was read through, and its folder. A refused link
// (TargetStatus::LinkRefused) cannot be opened, with EACCES as the kernel gives it. With `keep`,
// the descriptor stays open there, for a later save's ExpectedTarget::attributesFrom.
FileContentResult ReadTarget(const SaveTarget& target, FileContent& content, TargetIdentity& read,
                             Descriptor* keep = nullptr);

// Loads what ReadTarget read of `target` as LoadConfigurationContent does (`observer` hearing
// of the read's problems); when the target's link was refused, the report is
// TextLinkNotFollowed's.
LoadResult LoadTargetContent(Configuration& config, const SaveTarget& target,
                             FileContentResult opened, const FileContent& content,
                             ReadObserver* observer = nullptr);

// Loads the file `target` leads to as LoadConfiguration loads config.filePath, its bytes left in
// `content`: a link that MayFollowLink refuses is not followed, and the report then is
// TextLinkNotFollowed's (the lists empty, as when the file cannot be opened). `read` is what
// the load read.
LoadResult LoadFromTarget(Configuration& config, const SaveTarget& target, FileContent& content,
                          TargetIdentity& read, Descriptor* keep = nullptr);
// The same for config.filePath, found without a lock, as every reader finds it.
LoadResult LoadTarget(Configuration& config, TargetIdentity& read, Descriptor* keep = nullptr);

} // namespace ndis
