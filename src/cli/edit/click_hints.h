#pragma once

#include "cli/refusal.h"
#include "config/model.h"
#include "config/save_checks.h"

#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// Where a check's message asks to click something in the editor, the command that does it.

// A word as a POSIX shell reads it back unchanged: in single quotes unless it needs none.
std::string ShellWord(std::string_view word);

// The line after the refusal: "hint: ndiscfg-cli local set FILE --channels 3".
std::string HintLine(const CommandHint& hint, std::string_view path);

// The command that clears a failed save check whose message asks to click something.
std::optional<CommandHint> SaveCheckHint(const SaveCheckFailure& failure,
                                         const Configuration& config);

} // namespace ndis
