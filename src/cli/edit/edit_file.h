#pragma once

#include "cli/edit/edit_commands.h"
#include "cli/edit/edit_journal.h"
#include "cli/exit_codes.h"
#include "cli/refusal.h"
#include "config/model.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {

// How a command that changes FILE ends: the edits applied to the loaded configuration (by
// `edit`, which answers with the refusal and, in a batch, its line), then the checks made before
// saving, then the save, only when the bytes the save writes differ from those it would have
// written for FILE as loaded, which the edit's journal tells. FILE is left untouched by a
// refusal, a dry run, an unchanged configuration and a failed save alike.
struct EditRefusal
{
    Refusal refusal;
    std::size_t line = 0;         // in a batch, 1 for its first line; 0 otherwise
    std::string lineCommand = {}; // in a batch, the command of that line ("partner set")
};
// The edit tells `journal` what it is about to change. `alsoChanged` takes what the edit
// changed beyond what its options asked for, in the member names of the JSON; in a batch each
// prefixed with its line ("line 3: callback").
using ConfigurationEdit = std::function<std::optional<EditRefusal>(
    Configuration&, EditJournal& journal, std::vector<std::string>& alsoChanged)>;

// `warnings`, filled by the edit, go to standard error and into the JSON answer.
// `command` names the command in messages ("partner set"). With `mayBeNew` a FILE that does not
// exist counts as an empty configuration that a save creates.
ExitCode EditFile(const std::string& command, const std::string& path, const EditFlags& flags,
                  std::istream& in, std::ostream& out, std::ostream& err,
                  const ConfigurationEdit& edit, bool mayBeNew = false,
                  const EditWarnings* warnings = nullptr);

// A warning's line on standard error.
std::string WarningLine(const std::string& command, const EditWarning& warning);

// Reports a refusal or a wrong usage as EditFile does, and returns its exit status. A hint
// names FILE as `path`.
ExitCode ReportRefusal(const std::string& command, const EditRefusal& refused,
                       const EditFlags& flags, std::ostream& out, std::ostream& err,
                       const EditWarnings* warnings = nullptr, std::string_view path = {});

} // namespace ndis
