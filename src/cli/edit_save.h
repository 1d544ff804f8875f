#pragma once

#include "cli/exit_codes.h"

#include <ostream>
#include <string>
#include <string_view>

namespace ndis {

// Puts `bytes` in the place of the file at `path` as the editor's save does. Clean when saved
// (a note on `err` when the file's attributes could not all be kept); WriteFailed, with the
// reason on `err`, when the old file is kept as it was.
ExitCode SaveEditedFile(const std::string& path, std::string_view bytes, std::ostream& err);

} // namespace ndis
