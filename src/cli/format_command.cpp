#include "cli/format_command.h"

#include "cli/command_load.h"
#include "cli/stream_sink.h"
#include "config/writer.h"

namespace ndis {

ExitCode RunFormat(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err)
{
    Configuration config;
    std::string report;
    const LoadOutcome outcome = LoadForCommand(operands.at(0), config, report);
    err << report;
    if (outcome == LoadOutcome::CannotOpen) {
        return ExitCode::CannotOpen;
    }
    StreamSink sink(out);
    if (!WriteConfiguration(config, sink)) {
        err << "ndiscfg-cli: cannot write the output of " << operands.at(0) << "\n";
        return ExitCode::WriteFailed;
    }
    return outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

} // namespace ndis
