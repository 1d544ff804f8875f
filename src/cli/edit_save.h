#pragma once

#include "cli/edit_commands.h"
#include "cli/exit_codes.h"
#include "config/model.h"
#include "storage/file_identity.h"
#include "storage/save_target.h"

#include <optional>
#include <ostream>
#include <string>

namespace ndis {

// FILE as an edit takes it before it reads it: locked against every other writer until the edit
// is saved or given up, waiting as long as --wait says. A dry run writes nothing and, as every
// read, takes no lock.
SaveTarget TargetForEdit(const std::string& path, const EditFlags& flags);

// WriteFailed, with the reason on `err`, when the edit cannot go on with FILE: another program
// kept writing it for the whole wait, or the path leads through another user's link in a
// folder every user may write to. None when it can.
std::optional<ExitCode> RefuseTarget(const SaveTarget& target, const EditFlags& flags,
                                     std::ostream& err);

// Saves the configuration to the file `target` leads to as the editor's save does, provided it
// is still the file `read` (and in the same folder). Clean when saved (a note on `err` when the
// file's attributes could not all be kept); WriteFailed, with the reason on `err`, when nothing
// was written.
ExitCode SaveEditedFile(const SaveTarget& target, const TargetIdentity& read, Configuration& config,
                        std::ostream& err);

} // namespace ndis
