/*
 * Runs the export and import commands between a configuration file and JSON. Export loads the
 * file, reports what the load found and streams the JSON to the output. Import reads the whole
 * JSON first, then gives EditFile a callback that builds a separate configuration and puts its
 * records in place of the loaded ones. A refusal from that callback comes before the loaded
 * records are replaced.
 */
#include "cli/json_commands.h"

#include "cli/command_load.h"
#include "cli/edit_outcome.h"
#include "cli/json_config.h"
#include "cli/terminal_text.h"
#include "config/file_content.h"

#include <cerrno>
#include <iterator>

namespace ndis {

ExitCode RunExport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    bool withSecrets = false;
    std::vector<std::string> files;
    for (const std::string& operand : operands) {
        if (operand == "--with-secrets") {
            withSecrets = true;
        } else {
            // Anything but the one flag counts as a file, so a mistyped option beside FILE makes
            // two and ends in the usage error.
            files.push_back(operand);
        }
    }
    if (files.size() != 1) {
        err << "ndiscfg-cli: export: takes one FILE\n"
               "Try 'ndiscfg-cli --help' for more information.\n";
        return ExitCode::Usage;
    }
    Configuration config;
    const CommandLoad loaded = LoadForCommand(files.front(), config, in);
    err << loaded.report;
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        ReportSystemReason(loaded, files.front(), err);
        return ExitCode::CannotOpen;
    }
    ExportJson(config, withSecrets, out);
    out << '\n';
    // The stream may still buffer the text, so a failed write may show only once it is flushed.
    if (!out.flush()) {
        err << "ndiscfg-cli: cannot write the export of " << TerminalPath(files.front()) << "\n";
        return ExitCode::WriteFailed;
    }
    // A load with problems still exports what was read; only the exit code tells.
    return loaded.outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

// The first operand must be FILE: the loop starts after it, and at(0) throws when there is none.
ExitCode RunImport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    EditFlags flags;
    bool strict = false;
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (operands[i] == "--json" || operands[i] == "--dry-run") {
            (operands[i] == "--json" ? flags.json : flags.dryRun) = true;
        } else if (operands[i] == "--strict") {
            strict = true;
        } else {
            rest.push_back(operands[i]);
        }
    }
    if (rest.size() > 1) {
        return ReportRefusal("import", {{0, "takes FILE and at most one JSON", "", true}}, flags,
                             out, err);
    }
    // A missing JSON operand and the standard input operand mean the same.
    const bool fromFile = !rest.empty() && rest.front() != StandardInputOperand;
    std::string typed; // the JSON on standard input
    FileContent content;
    if (!fromFile) {
        typed.assign(std::istreambuf_iterator<char>(in), {});
    } else if (ReadFileContent(rest.front(), content) != FileContentResult::Read) {
        err << "ndiscfg-cli: import: " << TerminalPath(rest.front()) << ": cannot be read\n";
        return ExitCode::CannotOpen;
    }
    EditWarnings warnings;
    return EditFile(
        "import", operands.at(0), flags, in, out, err,
        [&](Configuration& previous, bool&) -> std::optional<EditRefusal> {
            Configuration imported;
            if (auto refused = fromFile ? ImportJson(content, imported, previous, warnings)
                                        : ImportJson(typed, imported, previous, warnings)) {
                return EditRefusal{std::move(*refused), 0, {}};
            }
            // Checked only after the whole import succeeded, so a refusal by ImportJson takes
            // precedence. Only the first warning is named, as in "partners[3].ip: the dialog would
            // refuse it (--strict): ...".
            if (strict && !warnings.empty()) {
                const EditWarning& first = warnings.front();
                return EditRefusal{{0,
                                    first.record + "." + first.field +
                                        ": the dialog would refuse it (--strict): " + first.text,
                                    first.field}};
            }
            // The loaded records give way to the imported ones; the path stays.
            imported.filePath = previous.filePath;
            // Nothing below can refuse any more. The swaps hand the record lists over without
            // copying them.
            ClearConfiguration(previous);
            previous.system = imported.system;
            previous.hosts.swap(imported.hosts);
            previous.profiles.swap(imported.profiles);
            previous.changed = true;
            return std::nullopt;
        },
        ChangeCheck::Bytes, true, &warnings);
}

} // namespace ndis
