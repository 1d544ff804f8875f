#pragma once

#include "cli/exit_codes.h"
#include "config/model.h"

#include <ostream>
#include <string>
#include <string_view>

namespace ndis {

// Saves the configuration to `path` as the editor's save does. Clean when saved (a note on `err`
// when the file's attributes could not all be kept); WriteFailed, with the reason on `err`, when
// the old file is kept as it was.
ExitCode SaveEditedFile(const std::string& path, Configuration& config, std::ostream& err);

} // namespace ndis
