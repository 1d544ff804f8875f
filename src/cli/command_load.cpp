#include "cli/command_load.h"

#include "cli/terminal_text.h"
#include "config/file_content.h"
#include "config/queries.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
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

// Standard input read to its end, as a file's content.
FileContentResult ReadInput(std::istream& in, FileContent& content)
{
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        content.error = EIO;
        return FileContentResult::CannotOpen;
    }
    try {
        content.bytes = PageBuffer(bytes.size() + 1);
    } catch (const std::bad_alloc&) {
        return FileContentResult::OutOfMemory;
    }
    std::memcpy(content.bytes.Data(), bytes.data(), bytes.size());
    content.size = bytes.size();
    return FileContentResult::Read;
}

CommandLoad LoadForCommand(const std::string& path, Configuration& config, std::istream& in,
                           ReadObserver* observer)
{
    config.filePath = path;
    FileContent content;
    const FileContentResult opened =
        path == StandardInputOperand ? ReadInput(in, content) : ReadFileContent(path, content);
    const LoadResult loaded = LoadConfigurationContent(config, opened, content, observer);
    if (loaded.Clean()) {
        CommandLoad clean;
        clean.size = content.size;
        return clean;
    }
    CommandLoad result{loaded.reportTextId == TextCannotOpen ? LoadOutcome::CannotOpen
                                                             : LoadOutcome::Warnings,
                       ReportForTerminal(loaded.report, path), loaded.systemError, content.size};
    if (!result.report.ends_with('\n')) {
        result.report += '\n';
    }
    return result;
}

void ReportSystemReason(const CommandLoad& loaded, const std::string& path, std::ostream& err)
{
    if (loaded.outcome == LoadOutcome::CannotOpen && loaded.systemError != 0) {
        err << "ndiscfg-cli: " << TerminalPath(path) << ": " << std::strerror(loaded.systemError)
            << "\n";
    }
}

} // namespace ndis
