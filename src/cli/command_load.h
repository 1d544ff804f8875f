#pragma once

#include "config/file_content.h"
#include "config/model.h"
#include "config/warning_log.h"
#include "storage/file_identity.h"
#include "storage/save_target.h"

#include <istream>
#include <ostream>
#include <string>

namespace ndis {

enum class LoadOutcome {
    Clean,
    Warnings,
    CannotOpen,
};

struct CommandLoad
{
    LoadOutcome outcome = LoadOutcome::Clean;
    // The editor's report text for the terminal, ending with a line break; empty when clean.
    std::string report;
    int systemError = 0;  // why the file cannot be opened, when the system said
    std::size_t size = 0; // of the file's content, when it was read
    TargetIdentity read;  // the file read and its folder, which a save expects to replace
};

// The operand that names standard input in place of a file.
inline constexpr const char* StandardInputOperand = "-";

// Loads `path` into `config` exactly as the editor does (the path kept as given); "-" reads
// `in` to its end instead. `observer` hears of every problem of the read whole, with its line.
// A load that ran out of memory counts as a file that cannot be read (ENOMEM): it holds less
// than FILE. A writer gives the `locked` target it holds for `path`; a reader takes none and
// never waits.
CommandLoad LoadForCommand(const std::string& path, Configuration& config, std::istream& in,
                           ReadObserver* observer = nullptr, const SaveTarget* locked = nullptr);

// Counts the lines a save drops while the file is read, without holding them.
class UnkeptLineCount final : public ReadObserver
{
public:
    void Warned(const ReadWarning& /*warning*/) override {}
    bool WantsUnkeptCount() const override { return true; }
    void UnkeptCounted(std::size_t lines) override { count = lines; }

    std::size_t count = 0;
};

// Reads a stream (standard input) to its end, as a file is read: a read error or a shortage of
// memory gives no content at all.
FileContentResult ReadInput(std::istream& in, FileContent& content);

// "ndiscfg-cli: FILE: Permission denied" when the system gave a reason why the file cannot be
// opened; nothing otherwise.
void ReportSystemReason(const CommandLoad& loaded, const std::string& path, std::ostream& err);

// The report in UTF-8, its control characters escaped for the terminal. The path inside it is
// passed through unconverted: it holds the file system's bytes, not Windows-1252, and
// converting it would garble every non-ASCII name.
std::string ReportForTerminal(const std::string& report, const std::string& path);

} // namespace ndis
