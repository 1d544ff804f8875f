#include "cli/edit/edit_file.h"

#include "cli/cli_text.h"
#include "cli/command_load.h"
#include "cli/edit/click_hints.h"
#include "cli/edit/edit_save.h"
#include "cli/edit/option_values.h"
#include "cli/edit/record_changes.h"
#include "cli/edit/saved_bytes.h"
#include "cli/edit/saved_diff.h"
#include "cli/password_exposure.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "config/save_checks.h"
#include "config/writer.h"
#include "resources/catalogue.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <new>

namespace ndis {
namespace {

// A text that came in on the command line is not checked for UTF-8: a wrong byte is shown as
// U+FFFD rather than ending the program.
template <typename Json>
void PrintJson(Json object, const EditWarnings* warnings, std::ostream& out)
{
    if (warnings) {
        Json list = Json::array();
        for (const EditWarning& warning : *warnings) {
            list.push_back({{"record", warning.record},
                            {"name", warning.name.empty() ? Json() : Json(warning.name)},
                            {"field", warning.field},
                            {"message", Cp1252ToUtf8(warning.text)}});
        }
        object["warnings"] = std::move(list);
    }
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void ReportWarnings(const std::string& command, const EditWarnings* warnings, std::ostream& err)
{
    if (!warnings) {
        return;
    }
    std::string text; // in one piece: there may be a hundred thousand
    for (const EditWarning& warning : *warnings) {
        text += WarningLine(command, warning);
    }
    err << text;
}

// What the change brings that the command did not ask for: fields the dialog's rules changed,
// lines of FILE the save leaves out, and a password in a file others may read.
void ReportSideEffects(const std::string& command, const std::string& path,
                       const Configuration& config, const std::vector<std::string>& alsoChanged,
                       std::size_t dropped, bool saved, std::ostream& err)
{
    if (!alsoChanged.empty()) {
        err << "ndiscfg-cli: " << command << ": "
            << CliText("also changed, as the editor's dialog does:");
        const char* separator = " ";
        for (const std::string& member : alsoChanged) {
            err << separator << OptionName(member).substr(2);
            separator = ", ";
        }
        err << "\n";
    }
    const std::string shown = TerminalPath(path);
    if (dropped != 0) {
        // The sentence whole for each case, so that a language can word each its own way.
        const char* sentence =
            saved ? (dropped == 1 ? CliText("the save dropped %zu line the editor does not keep "
                                            "(see check --strict)\n")
                                  : CliText("the save dropped %zu lines the editor does not keep "
                                            "(see check --strict)\n"))
                  : (dropped == 1 ? CliText("the save would drop %zu line the editor does not "
                                            "keep (see check --strict)\n")
                                  : CliText("the save would drop %zu lines the editor does not "
                                            "keep (see check --strict)\n"));
        err << "ndiscfg-cli: " << shown << ": " << FormatText(sentence, dropped);
    }
    if (saved && PasswordReadableByOthers(config, path)) {
        err << "ndiscfg-cli: " << shown << ": " << CliText(PasswordReadableText) << "\n";
    }
}

// The first check the editor makes before saving that fails, as a refusal with the editor's
// message: a file without partners first, then those of FailedSaveChecks.
std::optional<Refusal> FirstSaveCheckRefusal(Configuration& config)
{
    // The editor asks this before any other check. The path is the file system's, most often
    // UTF-8, and the message is Windows-1252 as the editor's are.
    if (config.hosts.empty()) {
        const std::string path = Utf8ToCp1252(config.filePath).value_or(config.filePath);
        return Refusal{FormatMessage(TextSaveWithoutPartner, path.c_str()), ""};
    }
    std::optional<Refusal> first;
    ReportFailedSaveChecks(config, [&](const SaveCheckFailure& failure) {
        if (!first) {
            first = Refusal{MessageOf(failure, config), std::string(RowOf(failure.check).field),
                            false, SaveCheckHint(failure, config)};
        }
    });
    return first;
}

} // namespace

std::string WarningLine(const std::string& command, const EditWarning& warning)
{
    std::string line = "ndiscfg-cli: " + command + ": " + CliText("warning: ") + warning.record;
    if (!warning.name.empty()) {
        line.append(" (")
            .append(TerminalText(Utf8ToCp1252(warning.name).value_or("?")))
            .append(")");
    }
    return line.append(".").append(warning.field).append(": ").append(TerminalText(warning.text)) +
           "\n";
}

ExitCode ReportRefusal(const std::string& command, const EditRefusal& refused,
                       const EditFlags& flags, std::ostream& out, std::ostream& err,
                       const EditWarnings* warnings, std::string_view path)
{
    const Refusal& refusal = refused.refusal;
    err << "ndiscfg-cli: " << command << ": ";
    if (refused.line != 0) {
        err << FormatText(CliText("line %zu: "), refused.line);
        if (!refused.lineCommand.empty()) {
            err << refused.lineCommand << ": ";
        }
    }
    if (!refusal.field.empty()) {
        // The partner's numbers are a list in JSON and added one by one on the command line.
        err << (refusal.field == "numbers" ? "--add-number" : OptionName(refusal.field)) << ": ";
    }
    // A wrong usage quotes the command line's own words, which are UTF-8 already.
    const std::string& text = refusal.message.text;
    err << (refusal.usage ? TerminalPath(text) : TerminalText(text)) << "\n";
    if (!refusal.fromFile.empty()) {
        err << "ndiscfg-cli: " << command << ": " << TerminalPath(refusal.fromFile) << "\n";
    }
    const std::string hint = refusal.hint ? HintLine(*refusal.hint, path) : std::string();
    if (!hint.empty()) {
        err << TerminalPath(hint) << "\n";
    }
    if (flags.json) {
        nlohmann::json error = {{"message", refusal.usage ? text : Cp1252ToUtf8(text)},
                                {"id", nullptr},
                                {"field", nullptr}};
        if (refusal.message.id != NoTableText) {
            error["id"] = static_cast<int>(refusal.message.id);
        }
        if (!refusal.field.empty()) {
            error["field"] = refusal.field;
        }
        if (!refusal.fromFile.empty()) {
            error["from_file"] = refusal.fromFile;
        }
        if (!hint.empty()) {
            error["hint"] = hint;
        }
        nlohmann::json answer = {{"changed", false}, {"error", error}};
        if (refused.line != 0) {
            answer["line"] = refused.line;
        }
        PrintJson(std::move(answer), warnings, out);
    }
    return refusal.usage ? ExitCode::Usage : ExitCode::Refused;
}

ExitCode EditFile(const std::string& command, const std::string& path, const EditFlags& flags,
                  std::istream& in, std::ostream& out, std::ostream& err,
                  const ConfigurationEdit& edit, bool mayBeNew, const EditWarnings* warnings)
{
    if (path == StandardInputOperand) {
        return ReportRefusal(
            command, {UsageRefusal(CliText("FILE must be a file: standard input cannot be saved"))},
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
    EditJournal journal(config, created ? std::nullopt : std::optional(loaded.size));
    if (flags.diff) {
        journal.KeepStart();
    }
    // Only a dry run that answers in words says record by record what it would change.
    std::optional<RecordSnapshot> snapshot;
    if (flags.dryRun && !flags.json) {
        snapshot.emplace(config);
    }
    std::vector<std::string> alsoChanged;
    std::optional<EditRefusal> refused = edit(config, journal, alsoChanged);
    ReportWarnings(command, warnings, err);
    if (refused) {
        return ReportRefusal(command, *refused, flags, out, err, warnings, path);
    }
    if (std::optional<Refusal> unsaved = FirstSaveCheckRefusal(config)) {
        return ReportRefusal(command, {std::move(*unsaved)}, flags, out, err, warnings, path);
    }
    const bool changed = journal.Changed();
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
                ? SavedSectionsDiff(journal.Start(), SavedBytes(config, journal.Start().size()),
                                    path)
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
            PrintJson(std::move(answer), warnings, out);
        } else {
            if (snapshot) {
                const std::vector<std::string> lines = snapshot->Changes(config);
                for (const std::string& line : lines) {
                    out << line << '\n';
                }
                if (lines.empty()) {
                    out << CliText("would change nothing\n");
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
        const std::string shown = TerminalPath(path);
        err << "ndiscfg-cli: " << command << ": "
            << FormatText(saves ? CliText("cannot write the answer; %s was saved\n")
                                : CliText("cannot write the answer; %s is kept as it was\n"),
                          shown.c_str());
        return saves ? ExitCode::AnswerLost : ExitCode::WriteFailed;
    }
    return ExitCode::Clean;
}

} // namespace ndis
