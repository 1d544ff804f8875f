/*
 * Turns the words of an edit, from a command line or from a script's lines, into requests and
 * applies them to the configuration that EditFile hands over. Both ways pass through ParseRequest,
 * which checks the words against one table of edits, so a wrong command or option is refused
 * before EditFile is called. A script is parsed to its end before its first line is applied. A
 * request carries a pointer to its table row, and ApplyEdit calls through that pointer, so a
 * request needs to come from the parser.
 */
#include "cli/edit/edit_commands.h"

#include "cli/bounded_line.h"
#include "cli/cli_text.h"
#include "cli/edit/also_changed.h"
#include "cli/edit/edit_file.h"
#include "cli/edit/edit_option_table.h"
#include "cli/edit/option_values.h"
#include "cli/edit/script_words.h"
#include "cli/terminal_text.h"
#include "resources/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ndis {
namespace {

// This and the functions down to LocalSet share one signature so that the table below can hold
// them; each hands on the parts of the request that its RecordEdits method takes.
std::optional<Refusal> PartnerAdd(RecordEdits& edits, const EditRequest& request)
{
    return edits.PartnerAdd(request.name, ViewsOf(request.options));
}

std::optional<Refusal> PartnerSet(RecordEdits& edits, const EditRequest& request)
{
    // This is the one edit that reads create; ParseRequest refuses it for the others.
    return edits.PartnerSet(request.name, ViewsOf(request.options), request.create);
}

std::optional<Refusal> PartnerDelete(RecordEdits& edits, const EditRequest& request)
{
    return edits.PartnerDelete(request.name);
}

std::optional<Refusal> ProfileAdd(RecordEdits& edits, const EditRequest& request)
{
    return edits.ProfileAdd(request.name, ViewsOf(request.options));
}

std::optional<Refusal> ProfileSet(RecordEdits& edits, const EditRequest& request)
{
    return edits.ProfileSet(request.name, ViewsOf(request.options));
}

std::optional<Refusal> ProfileDelete(RecordEdits& edits, const EditRequest& request)
{
    return edits.ProfileDelete(request.name);
}

std::optional<Refusal> LocalSet(RecordEdits& edits, const EditRequest& request)
{
    return edits.LocalSet(ViewsOf(request.options));
}

// A row gives the command words, whether a NAME follows, whether options are taken, the table of
// those options and the function that applies the edit. The words need to be two, joined by one
// space, since ParseRequest joins the typed words that way before it looks them up.
constexpr EditCommand EditCommands[] = {
    {"partner add", true, true, PartnerOptions, PartnerAdd},
    {"partner set", true, true, PartnerOptions, PartnerSet},
    {"partner delete", true, false, PartnerOptions, PartnerDelete},
    {"profile add", true, true, ProfileOptions, ProfileAdd},
    {"profile set", true, true, ProfileOptions, ProfileSet},
    {"profile delete", true, false, ProfileOptions, ProfileDelete},
    {"local set", false, true, LocalOptions, LocalSet},
};

// The match is exact, and the pointer leads into the constant table, so a request may keep it as
// long as it likes. Null means that no edit has these words.
const EditCommand* FindEditCommand(std::string_view words)
{
    for (const EditCommand& command : EditCommands) {
        if (command.words == words) {
            return &command;
        }
    }
    return nullptr;
}

// The one option that takes no value.
constexpr std::string_view CreateOption = "create";

// Whether the options hold --create, which leaves them.
bool TakeCreate(EditOptions& options)
{
    // Erasing by condition removes repeats too, so "--create --create" counts as one.
    return std::erase_if(options, [](const EditOption& option) {
               return option.name == CreateOption && option.value.empty();
           }) > 0;
}

// The options after the operands: "--name VALUE" or "--name=VALUE".
std::variant<EditOptions, Refusal> ParseOptions(const std::vector<std::string>& words,
                                                std::size_t from)
{
    EditOptions options;
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "--" is refused here as well. On a command line OperandsFirst has already taken
        // it out, so this concerns script lines.
        if (!word.starts_with("--") || word.size() == 2) {
            return UsageRefusal(FormatText(CliText("'%s' is no option"), word.c_str()));
        }
        // This comes before the general case, which would take the following word as the value of
        // --create.
        if (word == "--" + std::string(CreateOption)) {
            options.push_back({std::string(CreateOption), {}});
            continue;
        }
        EditOption option;
        const std::size_t equals = word.find('=');
        // For "--speed=56" the "=" stands at 7, and 5 characters from position 2 give "speed".
        // Later "=" signs stay in the value.
        option.name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (equals != std::string::npos) {
            option.value = word.substr(equals + 1);
        } else if (++i < words.size()) {
            option.value = words[i];
        } else {
            return UsageRefusal(FormatText(CliText("%s needs a value"), word.c_str()));
        }
        // Names are kept with underscores, so "--ppp-password-file" is stored as
        // "ppp_password_file", the spelling that also_changed.cpp compares. The value is left
        // alone.
        for (char& c : option.name) {
            c = c == '-' ? '_' : c;
        }
        // Only the form with "=" arrives here, such as "--create=yes"; the bare switch was taken
        // above.
        if (option.name == CreateOption) {
            return UsageRefusal("--" + std::string(CreateOption) + " takes no value");
        }
        options.push_back(std::move(option));
    }
    return options;
}

// The flags that stand alone. --wait is left out because it takes a value, and OperandsFirst
// relies on that to keep the value beside it.
bool IsFlag(const std::string& word)
{
    return word == "--json" || word == "--dry-run" || word == "--diff";
}

// One day, 86400 seconds. The message in WrongFlags writes the number out, so the two need to
// change together.
constexpr double MostSecondsToWait = 24 * 60 * 60;

std::optional<std::chrono::milliseconds> WaitSeconds(const std::string& text)
{
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // Stopping short of the end refuses "5s", and empty text is an error of from_chars. The range
    // is tested in the negative so that "nan", which compares false with everything, is refused
    // too. "1.5" passes and gives 1500 milliseconds.
    if (error != std::errc() || stop != end || !(seconds >= 0 && seconds <= MostSecondsToWait)) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

// words: the two command words, then NAME where the command takes one, then its options.
std::variant<EditRequest, Refusal> ParseRequest(std::vector<std::string> words, EditFlags* flags)
{
    // Flags are null for script lines, where "--json" is then read like any other option. On a
    // command line they are filled before anything is refused, so the caller can report the
    // refusal in the form the user asked for.
    if (flags) {
        words = WithoutFlags(words, *flags);
        if (std::optional<Refusal> wrong = WrongFlags(*flags)) {
            return std::move(*wrong);
        }
    }
    const EditCommand* found =
        words.size() < 2 ? nullptr : FindEditCommand(words[0] + " " + words[1]);
    if (!found) {
        const std::string typed = (words.empty() ? std::string() : words[0]) +
                                  (words.size() > 1 ? " " + words[1] : std::string());
        return UsageRefusal(FormatText(CliText("no edit '%s'"), typed.c_str()));
    }
    const EditCommand& command = *found;
    EditRequest request{std::string(command.words), {}, {}, &command};
    std::size_t next = 2;
    if (command.named) {
        // Without this check a forgotten NAME would turn the first option into the name: "partner
        // set --speed 56" would look for a partner called "--speed".
        if (words.size() < 3 || (words[2].starts_with("--") && words[2].size() > 2)) {
            return UsageRefusal(FormatText(CliText("%s needs a NAME"), request.command.c_str()));
        }
        request.name = words[next++];
    }
    auto options = ParseOptions(words, next);
    if (auto* refusal = std::get_if<Refusal>(&options)) {
        return std::move(*refusal);
    }
    request.options = std::get<EditOptions>(std::move(options));
    // Taken out before the checks below, so that --create on another edit is refused by its own
    // name and not as some unknown option.
    request.create = TakeCreate(request.options);
    if (request.create && request.command != "partner set") {
        return UsageRefusal(request.command + " takes no option --" + std::string(CreateOption));
    }
    // This has to come before the table is searched, because the delete rows name an option table
    // too and would let its options through.
    if (!command.takesOptions && !request.options.empty()) {
        return UsageRefusal(FormatText(CliText("%s takes no options"), request.command.c_str()));
    }
    const std::span<const OptionDescription> known = command.options();
    for (const EditOption& option : request.options) {
        const bool takes = std::any_of(known.begin(), known.end(), [&](const auto& description) {
            // OptionName gives the option as the user types it; the tables hold it without the two
            // dashes, so these are cut off before comparing.
            return OptionName(option.name).substr(2) == description.name;
        });
        if (!takes) {
            // An option some other edit takes is named as not this edit's; any other is unknown.
            const bool anyTakes = std::any_of(
                std::begin(EditCommands), std::end(EditCommands), [&](const EditCommand& other) {
                    const auto theirs = other.options();
                    return std::any_of(theirs.begin(), theirs.end(), [&](const auto& description) {
                        return OptionName(option.name).substr(2) == description.name;
                    });
                });
            return UsageRefusal(
                anyTakes
                    ? FormatText(CliText("%s takes no option %s"), request.command.c_str(),
                                 OptionName(option.name).c_str())
                    : FormatText(CliText("unknown option '%s'"), OptionName(option.name).c_str()));
        }
    }
    return request;
}

// The words of a command line with its first `count` operands (FILE, and NAME where the edit
// takes one) first, wherever they stood among the options, and the options after them in their
// order. After "--" every word is an operand.
std::vector<std::string> OperandsFirst(const std::vector<std::string>& words, std::size_t count)
{
    std::vector<std::string> operands;
    std::vector<std::string> options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        const bool option = !optionsEnded && word.size() > 2 && word.starts_with("--");
        // With a count of 2, "--speed 56 net.cfg Office" becomes "net.cfg Office --speed 56". An
        // operand beyond the count goes among the options, where ParseOptions refuses it as no
        // option.
        if (!option) {
            (operands.size() < count ? operands : options).push_back(word);
            continue;
        }
        options.push_back(word);
        const bool switched = IsFlag(word) || word == "--" + std::string(CreateOption);
        if (!switched && word.find('=') == std::string::npos && i + 1 < words.size()) {
            options.push_back(words[++i]); // its value, whatever it looks like
        }
    }
    operands.insert(operands.end(), options.begin(), options.end());
    return operands;
}

// A command line's edit: FILE and NAME, then the options, the edit flags among them; the options
// may stand before, between or after the operands.
ExitCode RunOne(std::string_view commandWords, const std::vector<std::string>& given,
                std::istream& in, std::ostream& out, std::ostream& err)
{
    const std::string command(commandWords);
    const EditCommand* edit = FindEditCommand(command);
    // A named edit has FILE and NAME as operands, the others FILE alone.
    const std::vector<std::string> operands = OperandsFirst(given, edit && edit->named ? 2 : 1);
    std::vector<std::string> words;
    std::istringstream split(command);
    words.assign(std::istream_iterator<std::string>(split), {});
    // The first operand is FILE, which ParseRequest does not expect; it goes to EditFile
    // separately below.
    words.insert(words.end(), operands.begin() + 1, operands.end());
    EditFlags flags;
    auto parsed = ParseRequest(words, &flags);
    if (auto* refusal = std::get_if<Refusal>(&parsed)) {
        return ReportRefusal(command, {std::move(*refusal)}, flags, out, err);
    }
    const EditRequest request = std::get<EditRequest>(std::move(parsed));
    return EditFile(command, operands.at(0), flags, in, out, err,
                    [&](Configuration& config, EditJournal& journal,
                        std::vector<std::string>& alsoChanged) -> std::optional<EditRefusal> {
                        RecordEdits edits(config, journal, in);
                        if (auto refused =
                                ApplyEditNamingChanges(edits, config, request, alsoChanged)) {
                            return EditRefusal{std::move(*refused), 0, {}};
                        }
                        return std::nullopt;
                    });
}

struct ScriptLine
{
    // Counted from 1 over blank and comment lines too, so that it matches what a text editor
    // shows.
    std::size_t number;
    EditRequest request;
};

// Why a script cannot be read whole, with the number of the line concerned.
struct ScriptUnread
{
    std::string reason;
};

// Every line of the script as an edit; the first line that makes none is a usage refusal. A
// script that cannot be read to its end is none at all: its first lines alone are not the edit.
std::variant<std::vector<ScriptLine>, EditRefusal, ScriptUnread> ParseScript(std::istream& script)
{
    std::vector<ScriptLine> lines;
    std::string text;
    for (std::size_t number = 1;; ++number) {
        const LineRead read = ReadBoundedLine(script, ScriptLineLimit, text);
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::Failed) {
            return ScriptUnread{FormatText(CliText("cannot be read after line %zu"), number - 1)};
        }
        if (read == LineRead::TooLong) {
            return ScriptUnread{FormatText(CliText("line %zu is longer than %zu bytes"), number,
                                           std::size_t{ScriptLineLimit})};
        }
        // A script with CRLF line ends leaves "\r" at the end of the text. It has to go before the
        // blank test, which skips spaces and tabs alone and would take an empty line for an edit.
        if (text.ends_with('\r')) {
            text.pop_back();
        }
        const std::size_t first = text.find_first_not_of(" \t");
        // A "#" starts a comment just as the first character after the indent; further on, it is
        // left to ScriptWords.
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        const auto words = ScriptWords(text);
        if (!words) {
            return EditRefusal{UsageRefusal(CliText("a quote is left open")), number, {}};
        }
        auto parsed = ParseRequest(*words, nullptr);
        if (auto* refusal = std::get_if<Refusal>(&parsed)) {
            return EditRefusal{std::move(*refusal), number, {}};
        }
        lines.push_back({number, std::get<EditRequest>(std::move(parsed))});
    }
    return lines;
}

} // namespace

// A wrong value is kept as typed for WrongFlags to report. A later good --wait does not clear it,
// so "--wait=x --wait=5" is still refused.
void TakeWait(const std::string& value, EditFlags& flags)
{
    if (const std::optional<std::chrono::milliseconds> wait = WaitSeconds(value)) {
        flags.wait = *wait;
    } else {
        flags.wrongWait = value;
    }
}

std::vector<std::string> WithoutFlags(const std::vector<std::string>& words, EditFlags& flags)
{
    std::vector<std::string> rest;
    // Set while the word before is an option waiting for its value, so that a value which looks
    // like a flag, as in "--name --json", stays with its option.
    bool valueNext = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!valueNext && IsFlag(word)) {
            (word == "--json" ? flags.json : word == "--diff" ? flags.diff : flags.dryRun) = true;
            continue;
        }
        if (!valueNext && (word == "--wait" || word.starts_with("--wait="))) {
            const bool joined = word != "--wait";
            // "--wait=" has 7 characters. A --wait at the end of the words yields an empty value,
            // which WaitSeconds refuses.
            TakeWait(joined ? word.substr(7) : i + 1 < words.size() ? words[++i] : "", flags);
            continue;
        }
        // An option with "=" already has its value and --create takes none, so the word after
        // either of them may be a flag again.
        valueNext = !valueNext && word.starts_with("--") && word.find('=') == std::string::npos &&
                    word.substr(2) != CreateOption;
        rest.push_back(word);
    }
    return rest;
}

std::optional<Refusal> WrongFlags(const EditFlags& flags)
{
    if (!flags.wrongWait) {
        return std::nullopt;
    }
    return UsageRefusal(
        FormatText(CliText("--wait takes a number of seconds from 0 to 86400, not '%s'"),
                   flags.wrongWait->c_str()));
}

std::variant<EditRequest, Refusal> ParseEditWords(const std::vector<std::string>& words)
{
    return ParseRequest(words, nullptr);
}

std::optional<Refusal> ApplyEdit(RecordEdits& edits, const EditRequest& request)
{
    return request.edit->apply(edits, request);
}

// The words given to RunOne here and in the functions below need to match a table row letter for
// letter.
ExitCode RunPartnerAdd(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err)
{
    return RunOne("partner add", operands, in, out, err);
}

ExitCode RunPartnerSet(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err)
{
    return RunOne("partner set", operands, in, out, err);
}

ExitCode RunPartnerDelete(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& out, std::ostream& err)
{
    return RunOne("partner delete", operands, in, out, err);
}

ExitCode RunProfileAdd(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err)
{
    return RunOne("profile add", operands, in, out, err);
}

ExitCode RunProfileSet(const std::vector<std::string>& operands, std::istream& in,
                       std::ostream& out, std::ostream& err)
{
    return RunOne("profile set", operands, in, out, err);
}

ExitCode RunProfileDelete(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& out, std::ostream& err)
{
    return RunOne("profile delete", operands, in, out, err);
}

ExitCode RunLocalSet(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                     std::ostream& err)
{
    return RunOne("local set", operands, in, out, err);
}

ExitCode RunEdit(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                 std::ostream& err)
{
    EditFlags flags;
    // The first operand is FILE and is kept away from the flag search, whatever it looks like.
    const std::vector<std::string> rest =
        WithoutFlags({operands.begin() + 1, operands.end()}, flags);
    // Checked after all flags are taken, so that the refusal follows --json even where that stands
    // behind the wrong --wait.
    if (std::optional<Refusal> wrong = WrongFlags(flags)) {
        return ReportRefusal("edit", {std::move(*wrong)}, flags, out, err);
    }
    if (rest.size() > 1) {
        return ReportRefusal("edit", {UsageRefusal(CliText("takes FILE and at most one SCRIPT"))},
                             flags, out, err);
    }
    const std::string scriptPath = rest.empty() ? "-" : rest.front();
    const std::string shownScript =
        scriptPath == "-" ? std::string(CliText("the script on standard input"))
                          : FormatText(CliText("the script %s"), TerminalPath(scriptPath).c_str());
    std::ifstream scriptFile;
    if (scriptPath != "-") {
        std::error_code error;
        // Some systems let a folder be opened as a stream and fail at the first read, so it is
        // asked about beforehand. With the error code a missing path throws nothing and falls
        // through to the open below.
        if (std::filesystem::is_directory(scriptPath, error)) {
            err << "ndiscfg-cli: edit: "
                << FormatText(CliText("%s is a folder; nothing is written\n"), shownScript.c_str());
            return ExitCode::CannotOpen;
        }
        scriptFile.open(scriptPath, std::ios::binary);
        if (!scriptFile) {
            err << "ndiscfg-cli: edit: "
                << FormatText(CliText("cannot read %s\n"), shownScript.c_str());
            return ExitCode::CannotOpen;
        }
    }
    std::istream& script = scriptPath == "-" ? in : scriptFile;
    // Parsing the whole script first means that a mistake in its last line is refused before any
    // edit is applied.
    auto parsed = ParseScript(script);
    if (auto* refused = std::get_if<EditRefusal>(&parsed)) {
        return ReportRefusal("edit", *refused, flags, out, err);
    }
    if (auto* unread = std::get_if<ScriptUnread>(&parsed)) {
        err << "ndiscfg-cli: edit: " << shownScript << " " << unread->reason
            << "; nothing is written\n";
        return ExitCode::CannotOpen;
    }
    const std::vector<ScriptLine> lines = std::get<std::vector<ScriptLine>>(std::move(parsed));
    return EditFile(
        "edit", operands.at(0), flags, in, out, err,
        [&](Configuration& config, EditJournal& journal,
            std::vector<std::string>& alsoChanged) -> std::optional<EditRefusal> {
            // One RecordEdits serves all lines, and each line works on the configuration as the
            // lines before it left it, so their order matters.
            RecordEdits edits(config, journal, in);
            std::vector<std::string> ofLine;
            for (const ScriptLine& line : lines) {
                // The first refused line ends the run and is returned with its number and command.
                // ofLine needs no clearing here, because ApplyEditNamingChanges empties it at the
                // start.
                if (auto refused = ApplyEditNamingChanges(edits, config, line.request, ofLine)) {
                    return EditRefusal{std::move(*refused), line.number, line.request.command};
                }
                for (const std::string& member : ofLine) {
                    alsoChanged.push_back("line " + std::to_string(line.number) + ": " + member);
                }
            }
            return std::nullopt;
        });
}

} // namespace ndis
