#include "cli/json/json_commands.h"

#include "cli/cli_text.h"
#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/edit/edit_file.h"
#include "cli/json/json_export.h"
#include "cli/json/json_import.h"
#include "cli/terminal_text.h"
#include "config/file_content.h"
#include "resources/catalogue.h"
#include "resources/strings.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace ndis {
namespace {

constexpr std::size_t WarningBlock = 64 * 1024;

} // namespace

ExitCode RunExport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    constexpr std::string_view Switches[] = {"--with-secrets"};
    const CommandArguments arguments = SplitArguments(operands, {Switches, {}});
    if (!arguments.problem.empty() || arguments.operands.size() != 1) {
        return ReportUsage(
            "export", arguments.problem.empty() ? CliText("takes one FILE") : arguments.problem,
            err);
    }
    const bool withSecrets = arguments.Has("--with-secrets");
    const std::vector<std::string>& files = arguments.operands;
    Configuration config;
    const CommandLoad loaded = LoadForCommand(files.front(), config, in);
    err << loaded.report;
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        ReportSystemReason(loaded, files.front(), err);
        return ExitCode::CannotOpen;
    }
    ExportJson(config, withSecrets, out);
    out << '\n';
    if (!out.flush()) {
        err << "ndiscfg-cli: "
            << FormatText(CliText("cannot write the export of %s\n"),
                          TerminalPath(files.front()).c_str());
        return ExitCode::WriteFailed;
    }
    return loaded.outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

ExitCode RunImport(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    constexpr std::string_view Switches[] = {"--json", "--dry-run", "--diff", "--strict"};
    constexpr std::string_view Valued[] = {"--wait"};
    const CommandArguments arguments = SplitArguments(operands, {Switches, Valued});
    EditFlags flags;
    flags.json = arguments.Has("--json");
    flags.dryRun = arguments.Has("--dry-run");
    flags.diff = arguments.Has("--diff");
    const bool strict = arguments.Has("--strict");
    if (const std::optional<std::string> wait = arguments.Value("--wait")) {
        TakeWait(*wait, flags);
    }
    if (!arguments.problem.empty()) {
        return ReportRefusal("import", {UsageRefusal(arguments.problem)}, flags, out, err);
    }
    if (std::optional<Refusal> wrong = WrongFlags(flags)) {
        return ReportRefusal("import", {std::move(*wrong)}, flags, out, err);
    }
    if (arguments.operands.empty() || arguments.operands.size() > 2) {
        return ReportRefusal("import", {UsageRefusal(CliText("takes FILE and at most one JSON"))},
                             flags, out, err);
    }
    const std::vector<std::string> rest(arguments.operands.begin() + 1, arguments.operands.end());
    const bool fromFile = !rest.empty() && rest.front() != StandardInputOperand;
    FileContent content;
    const FileContentResult read =
        fromFile ? ReadFileContent(rest.front(), content) : ReadInput(in, content);
    if (read != FileContentResult::Read) {
        err << "ndiscfg-cli: import: "
            << (fromFile ? TerminalPath(rest.front()) : std::string(CliText("standard input")))
            << ": " << CliText("cannot be read");
        if (content.error != 0) {
            err << ": " << std::strerror(content.error);
        }
        err << CliText("; nothing is written\n");
        return ExitCode::CannotOpen;
    }
    // All of them for the JSON answer; else each goes to standard error as it is found, a
    // block of them at a time: an import may warn of every one of a hundred thousand partners,
    // and a write each would cost more than the import.
    EditWarnings warnings;
    std::string unwritten;
    const auto writeWarnings = [&] {
        err << unwritten;
        unwritten.clear();
    };
    const WarningSink warn = [&](EditWarning warning) {
        if (!flags.json) {
            unwritten += WarningLine("import", warning);
            if (unwritten.size() >= WarningBlock) {
                writeWarnings();
            }
            if (!warnings.empty()) {
                return; // only the first is kept, for --strict
            }
        }
        warnings.push_back(std::move(warning));
    };
    return EditFile(
        "import", arguments.operands.front(), flags, in, out, err,
        [&](Configuration& previous, EditJournal& journal,
            std::vector<std::string>&) -> std::optional<EditRefusal> {
            Configuration imported;
            std::optional<Refusal> refused;
            try {
                refused = ImportJson(content, imported, previous, warn);
            } catch (...) {
                writeWarnings();
                throw;
            }
            writeWarnings();
            if (refused) {
                return EditRefusal{std::move(*refused), 0, {}};
            }
            if (strict && !warnings.empty()) {
                const EditWarning& first = warnings.front();
                return EditRefusal{
                    {{NoTableText, first.record + "." + first.field + ": " +
                                       CatalogueText("the dialog would refuse it (--strict): ") +
                                       first.text},
                     first.field}};
            }
            // The records hold their own texts: the JSON's room goes before the journal takes
            // that of FILE's bytes.
            content = FileContent();
            // The loaded records give way to the imported ones; the path stays.
            journal.KeepStart();
            imported.filePath = previous.filePath;
            ClearConfiguration(previous);
            previous.system = imported.system;
            previous.hosts.swap(imported.hosts);
            previous.profiles.swap(imported.profiles);
            previous.changed = true;
            return std::nullopt;
        },
        true, flags.json ? &warnings : nullptr);
}

} // namespace ndis
