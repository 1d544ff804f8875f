#include "cli/command_load.h"

#include "cli/terminal_text.h"

#include "resources/string_ids.h"
#include "config/queries.h"
#include "resources/strings.h"

#include <string_view>

namespace ndis {
namespace {

// The text of a report string before its first placeholder, which is the path in both.
std::string_view TextBeforePath(int id)
{
    const std::string_view text = StringText(id);
    return text.substr(0, text.find("%s"));
}

} // namespace

std::string ReportForTerminal(const std::string& report, const std::string& path)
{
    for (int id : {TextNotInRightFormat, TextCannotOpen}) {
        const std::string_view prefix = TextBeforePath(id);
        const std::string_view text = report;
        if (text.starts_with(prefix) && text.substr(prefix.size()).starts_with(path)) {
            return TerminalText(prefix) + TerminalPath(path) +
                   TerminalText(text.substr(prefix.size() + path.size()));
        }
    }
    return TerminalText(report);
}

CommandLoad LoadForCommand(const std::string& path, Configuration& config)
{
    config.filePath = path;
    const LoadResult loaded = LoadConfiguration(config);
    if (loaded.Clean()) {
        return {};
    }
    CommandLoad result{loaded.reportTextId == TextCannotOpen ? LoadOutcome::CannotOpen
                                                             : LoadOutcome::Warnings,
                       ReportForTerminal(loaded.report, path)};
    if (!result.report.ends_with('\n')) {
        result.report += '\n';
    }
    return result;
}

} // namespace ndis
