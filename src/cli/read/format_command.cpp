/*
 * Loads one configuration file and writes it out again through the configuration writer, to `out`
 * and not back to the file. Reports and errors go to `err`, so that `out` carries the written
 * configuration alone.
 */
#include "cli/read/format_command.h"

#include "cli/cli_text.h"
#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/stream_sink.h"
#include "cli/terminal_text.h"
#include "config/writer.h"
#include "resources/strings.h"

namespace ndis {

ExitCode RunFormat(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    const CommandArguments arguments = SplitArguments(operands, {});
    if (!arguments.problem.empty() || arguments.operands.size() != 1) {
        return ReportUsage(
            "format", arguments.problem.empty() ? CliText("takes one FILE") : arguments.problem,
            err);
    }
    const std::string& path = arguments.operands.front();
    Configuration config;
    const CommandLoad loaded = LoadForCommand(path, config, in);
    err << loaded.report;
    ReportSystemReason(loaded, path, err);
    // Leaves before the writer runs, so a file that cannot be opened does not yield the output of
    // an empty configuration.
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        return ExitCode::CannotOpen;
    }
    StreamSink sink(out);
    // A failed write outranks problems found in loading.
    if (!WriteConfiguration(config, sink)) {
        err << "ndiscfg-cli: "
            << FormatText(CliText("cannot write the output of %s\n"), TerminalPath(path).c_str());
        return ExitCode::WriteFailed;
    }
    return loaded.outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

} // namespace ndis
