/*
 * Loads a configuration for a command, from a file or from standard input, and sorts the outcome
 * into what the command can print and act on. LoadForCommand picks the source, passes the bytes
 * and the result of the read to the loader, and turns the loader's report into terminal text.
 * After a load that could not open its file, ReportSystemReason adds the system's own reason.
 */
#include "cli/command_load.h"

#include "cli/terminal_text.h"
#include "config/file_content.h"
#include "config/queries.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "storage/read_target.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

namespace ndis {
namespace {

// The text of a report string before its first placeholder, which is the path in both.
std::string_view TextBeforePath(StringId id)
{
    // A text without a placeholder makes find return npos, and the whole text is then the prefix.
    const std::string_view text = StringText(id);
    return text.substr(0, text.find("%s"));
}

} // namespace

std::string ReportForTerminal(const std::string& report, const std::string& path)
{
    // The report carries no mark of where its path stands, so the path is looked for right behind
    // each known prefix. A report that fits none is converted whole.
    for (const StringId id : {TextNotInRightFormat, TextCannotOpen, TextLinkNotFollowed}) {
        const std::string_view prefix = TextBeforePath(id);
        const std::string_view text = report;
        if (text.starts_with(prefix) && text.substr(prefix.size()).starts_with(path)) {
            return TerminalText(prefix) + TerminalPath(path) +
                   TerminalText(text.substr(prefix.size() + path.size()));
        }
    }
    return TerminalText(report);
}

FileContentResult ReadInput(std::istream& in, FileContent& content)
{
    constexpr std::size_t FirstCapacity = 64 * 1024;
    content = FileContent{};
    try {
        content.bytes = PageBuffer(FirstCapacity);
        for (;;) {
            // One byte past the content stays free, as a file's read leaves it.
            if (content.size + 1 >= content.bytes.Capacity()) {
                PageBuffer larger(content.bytes.Capacity() * 2);
                std::memcpy(larger.Data(), content.bytes.Data(), content.size);
                content.bytes = std::move(larger);
            }
            in.read(content.bytes.Data() + content.size,
                    static_cast<std::streamsize>(content.bytes.Capacity() - 1 - content.size));
            // The count is added before the state is looked at, because the read that meets the
            // end still delivers its last bytes.
            content.size += static_cast<std::size_t>(in.gcount());
            if (in.bad()) {
                content = FileContent{};
                content.error = EIO;
                return FileContentResult::CannotOpen;
            }
            if (in.eof()) {
                return FileContentResult::Read;
            }
        }
    } catch (const std::bad_alloc&) {
        content = FileContent{};
        content.error = ENOMEM;
        return FileContentResult::OutOfMemory;
    }
}

CommandLoad LoadForCommand(const std::string& path, Configuration& config, std::istream& in,
                           ReadObserver* observer, const SaveTarget* locked)
{
    config.filePath = path;
    FileContent content;
    TargetIdentity read;
    const bool standardInput = path == StandardInputOperand;
    // A target is looked up just for a file without a lock. For standard input the target stays
    // unused.
    const SaveTarget found = locked || standardInput ? SaveTarget() : SaveTarget::Find(path);
    const SaveTarget& target = locked ? *locked : found;
    const FileContentResult opened =
        standardInput ? ReadInput(in, content) : ReadTarget(target, content, read);
    const LoadResult loaded = standardInput
                                  ? LoadConfigurationContent(config, opened, content, observer)
                                  : LoadTargetContent(config, target, opened, content, observer);
    if (loaded.Clean()) {
        CommandLoad clean;
        clean.size = content.size;
        clean.read = std::move(read);
        return clean;
    }
    // Memory ran out: what was read is not the file, and no command may take it for the file.
    const bool unread = loaded.report.id == TextCannotOpen ||
                        loaded.report.id == TextLinkNotFollowed || loaded.incomplete;
    // A load cut short by memory reports ENOMEM in place of the loader's own error, so that
    // ReportSystemReason has a cause to print.
    CommandLoad result{unread ? LoadOutcome::CannotOpen : LoadOutcome::Warnings,
                       ReportForTerminal(loaded.report.text, path),
                       loaded.incomplete ? ENOMEM : loaded.systemError, content.size,
                       std::move(read)};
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
