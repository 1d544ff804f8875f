#pragma once

#include "cli/edit/edit_option_table.h"
#include "cli/edit/record_edits.h"
#include "cli/exit_codes.h"
#include "cli/refusal.h"
#include "storage/save_target.h"

#include <chrono>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ndis {

// The options every edit command and import take.
struct EditFlags
{
    bool json = false;   // one line of JSON on standard output
    bool dryRun = false; // every check, no write
    bool diff = false;   // the saved sections before and after, as a unified diff
    std::chrono::milliseconds wait = DefaultLockWait; // --wait: for another program writing FILE
    std::optional<std::string> wrongWait;             // a --wait value that is no number of seconds
};

// The words without --json, --dry-run and --wait SECONDS, which `flags` takes, wherever they
// stand but as the value of an option.
std::vector<std::string> WithoutFlags(const std::vector<std::string>& words, EditFlags& flags);
// Takes the value of --wait; one that is no number of seconds is kept for WrongFlags.
void TakeWait(const std::string& value, EditFlags& flags);
// The refusal of a --wait value that is no number of seconds; none when all is well.
std::optional<Refusal> WrongFlags(const EditFlags& flags);

struct EditRequest;

// A command that changes one record: its two words, whether it takes a NAME and options, the
// options it knows and what it runs.
struct EditCommand
{
    std::string_view words;
    bool named;
    bool takesOptions;
    std::span<const OptionDescription> (*options)();
    std::optional<Refusal> (*apply)(RecordEdits& edits, const EditRequest& request);
};

// One edit as its words give it ("partner set NAME --ip 10.0.0.1"), without the program's name
// and FILE.
struct EditRequest
{
    std::string command; // "partner set"
    std::string name;    // the record's name; empty for the local settings
    EditOptions options;
    const EditCommand* edit = nullptr; // the command's row
    bool create = false;               // partner set --create: added when not there
};

// Reads the words of one edit; a usage refusal when they make none. --json, --dry-run and --wait
// are refused here: they belong to the command line, not to one edit.
std::variant<EditRequest, Refusal> ParseEditWords(const std::vector<std::string>& words);

std::optional<Refusal> ApplyEdit(RecordEdits& edits, const EditRequest& request);

// The edit commands; operands are FILE and what follows the command words.
ExitCode RunPartnerAdd(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err);
ExitCode RunPartnerSet(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err);
ExitCode RunPartnerDelete(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& out, std::ostream& err);
ExitCode RunProfileAdd(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err);
ExitCode RunProfileSet(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err);
ExitCode RunProfileDelete(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& out, std::ostream& err);
ExitCode RunLocalSet(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                     std::ostream& err);
// `edit FILE [SCRIPT|-]`: one edit per line, all or nothing, one save.
ExitCode RunEdit(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                 std::ostream& err);

} // namespace ndis
