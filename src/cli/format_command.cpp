/*
 * Loads a file and writes the configuration straight back out through a sink over the output
 * stream, keeping reports on the error stream so that they never mix with the written bytes.
 */
#include "cli/format_command.h"

#include "cli/command_load.h"
#include "cli/stream_sink.h"
#include "cli/terminal_text.h"
#include "config/writer.h"

namespace ndis {

ExitCode RunFormat(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                   std::ostream& err)
{
    Configuration config;
    const CommandLoad loaded = LoadForCommand(operands.at(0), config, in);
    err << loaded.report;
    ReportSystemReason(loaded, operands.at(0), err);
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        return ExitCode::CannotOpen;
    }
    StreamSink sink(out);
    // Reached after a load with warnings as well; those show only in the exit status below, where
    // a failed write takes precedence.
    if (!WriteConfiguration(config, sink)) {
        err << "ndiscfg-cli: cannot write the output of " << TerminalPath(operands.at(0)) << "\n";
        return ExitCode::WriteFailed;
    }
    return loaded.outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

} // namespace ndis
