#include "cli/edit_outcome.h"

#include "cli/command_load.h"
#include "cli/edit_save.h"
#include "cli/option_values.h"
#include "cli/password_exposure.h"
#include "cli/record_changes.h"
#include "cli/saved_bytes.h"
#include "cli/saved_diff.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "config/writer.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <new>

namespace ndis {
namespace {

// A text that came in on the command line is not checked for UTF-8: a wrong byte is shown as
// U+FFFD rather than ending the program.
template <typename Json> void PrintJson(const Json& object, std::ostream& out)
{
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// What the change brings that the command did not ask for: fields the dialog's rules changed,
// lines of FILE the save leaves out, and a password in a file others may read.
void ReportSideEffects(const std::string& command, const std::string& path,
                       const Configuration& config, const std::vector<std::string>& alsoChanged,
                       std::size_t dropped, bool saved, std::ostream& err)
{
    if (!alsoChanged.empty()) {
        err << "ndiscfg-cli: " << command << ": also changed, as the editor's dialog does:";
        const char* separator = " ";
        for (const std::string& member : alsoChanged) {
            err << separator << OptionName(member).substr(2);
            separator = ", ";
        }
        err << "\n";
    }
    const std::string shown = TerminalPath(path);
    if (dropped != 0) {
        err << "ndiscfg-cli: " << shown << ": the save " << (saved ? "dropped " : "would drop ")
            << dropped << (dropped == 1 ? " line" : " lines")
            << " the editor does not keep (see check --strict)\n";
    }
    if (saved && PasswordReadableByOthers(config, path)) {
        err << "ndiscfg-cli: " << shown << ": " << PasswordReadableText << "\n";
    }
}

} // namespace

ExitCode ReportRefusal(const std::string& command, const EditRefusal& refused,
                       const EditFlags& flags, std::ostream& out, std::ostream& err)
{
    const Refusal& refusal = refused.refusal;
    err << "ndiscfg-cli: " << command << ": ";
    if (refused.line != 0) {
        err << "line " << refused.line << ": ";
        if (!refused.lineCommand.empty()) {
            err << refused.lineCommand << ": ";
        }
    }
    if (!refusal.field.empty()) {
        // The partner's numbers are a list in JSON and added one by one on the command line.
        err << (refusal.field == "numbers" ? "--add-number" : OptionName(refusal.field)) << ": ";
    }
    // A wrong usage quotes the command line's own words, which are UTF-8 already.
    err << (refusal.usage ? TerminalPath(refusal.text) : TerminalText(refusal.text)) << "\n";
    if (flags.json) {
        nlohmann::json error = {
            {"message", refusal.usage ? refusal.text : Cp1252ToUtf8(refusal.text)},
            {"id", nullptr},
            {"field", nullptr}};
        if (refusal.textId != 0) {
            error["id"] = refusal.textId;
        }
        if (!refusal.field.empty()) {
            error["field"] = refusal.field;
        }
        nlohmann::json answer = {{"changed", false}, {"error", error}};
        if (refused.line != 0) {
            answer["line"] = refused.line;
        }
        PrintJson(answer, out);
    }
    return refusal.usage ? ExitCode::Usage : ExitCode::Refused;
}

ExitCode EditFile(const std::string& command, const std::string& path, const EditFlags& flags,
                  std::istream& in, std::ostream& out, std::ostream& err,
                  const ConfigurationEdit& edit, ChangeCheck check, bool mayBeNew)
{
    if (path == StandardInputOperand) {
        return ReportRefusal(command,
                             {{0, "FILE must be a file: standard input cannot be saved", "", true}},
                             flags, out, err);
    }
    // Held from before the read to after the save, so that writers take turns.
    const SaveTarget target = TargetForEdit(path, flags);
    if (std::optional<ExitCode> refused = RefuseTarget(target, flags, err)) {
        return *refused;
    }
    Configuration config;
    UnkeptLineCount unkept;
    const CommandLoad loaded = LoadForCommand(path, config, in, &unkept, &target);
    const std::size_t dropped = unkept.count;
    const bool created =
        mayBeNew && loaded.outcome == LoadOutcome::CannotOpen && loaded.systemError == ENOENT;
    if (loaded.outcome == LoadOutcome::CannotOpen && !created) {
        err << loaded.report;
        ReportSystemReason(loaded, path, err);
        return ExitCode::CannotOpen;
    }
    // What the editor would have shown on loading: the edit goes on from there, as it would.
    if (!created) {
        err << loaded.report;
    }
    const bool compared = check == ChangeCheck::Bytes && !created;
    const std::string before =
        compared || (flags.diff && !created) ? SavedBytes(config, loaded.size) : std::string();
    // Only a dry run that answers in words says record by record what it would change.
    std::optional<RecordSnapshot> snapshot;
    if (flags.dryRun && !flags.json) {
        snapshot.emplace(config);
    }
    bool changed = false;
    std::vector<std::string> alsoChanged;
    if (std::optional<EditRefusal> refused = edit(config, changed, alsoChanged)) {
        return ReportRefusal(command, *refused, flags, out, err);
    }
    if (std::optional<Refusal> refused = FirstSaveCheckRefusal(config)) {
        return ReportRefusal(command, {std::move(*refused)}, flags, out, err);
    }
    changed = created || (compared ? !SavesAs(config, before) : changed);
    const bool saves = changed && !flags.dryRun;
    if (saves) {
        const ExitCode saved = SaveEditedFile(target, loaded.read, config, err);
        if (saved != ExitCode::Clean) {
            return saved;
        }
    }
    bool answered = true;
    try {
        if (changed) {
            ReportSideEffects(command, path, config, alsoChanged, dropped, saves, err);
        }
        const std::string diff =
            flags.diff && changed
                ? SavedSectionsDiff(before, SavedBytes(config, before.size()), path)
                : std::string();
        if (flags.json) {
            nlohmann::ordered_json answer = {{"changed", changed}};
            if (changed) {
                answer["also_changed"] = alsoChanged;
                answer["dropped_lines"] = dropped;
            }
            if (flags.diff) {
                answer["diff"] = diff;
            }
            PrintJson(answer, out);
        } else {
            if (snapshot) {
                const std::vector<std::string> lines = snapshot->Changes(config);
                for (const std::string& line : lines) {
                    out << line << '\n';
                }
                if (lines.empty()) {
                    out << "would change nothing\n";
                }
            }
            out << diff;
        }
        answered = static_cast<bool>(out.flush());
    } catch (const std::bad_alloc&) {
        answered = false;
    }
    // A script told nothing must still learn that FILE changed: 3 would say it is as it was.
    if (!answered) {
        err << "ndiscfg-cli: " << command << ": cannot write the answer; " << TerminalPath(path)
            << (saves ? " was saved\n" : " is kept as it was\n");
        return saves ? ExitCode::AnswerLost : ExitCode::WriteFailed;
    }
    return ExitCode::Clean;
}

} // namespace ndis
