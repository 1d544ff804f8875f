#pragma once

#include "cli/edit_commands.h"
#include "cli/record_edits.h"
#include "config/model.h"

#include <optional>
#include <string>
#include <vector>

namespace ndis {

// Applies a `set` edit as ApplyEdit does and names, in `alsoChanged`, the members of the edited
// record's JSON that changed although none of the options given names them: what the dialog's
// OK changes by its own rules (a callback cleared with a direction, counts a profile stores
// anew). Other edits are applied alone: an added record has no earlier values, and the partners
// that follow a renamed or deleted profile are what that edit is for.
std::optional<Refusal> ApplyEditNamingChanges(RecordEdits& edits, Configuration& config,
                                              const EditRequest& request,
                                              std::vector<std::string>& alsoChanged);

} // namespace ndis
