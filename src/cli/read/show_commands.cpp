/*
 * Prints records of a configuration file: lists of partners or profiles, one of them by name, or
 * the local settings. Each command has Read take its words apart and load FILE into a ReadRequest,
 * and stops if that set an exit code. The records are then turned into JSON texts, from which
 * plain text, --get and --json output are all made. Lists go through ListRecords, which walks the
 * records by a callback, and single records through ShowRecord. When either succeeds it ends in
 * Finished, which checks the stream and returns the exit code kept from the load.
 */
#include "cli/read/show_commands.h"

#include "cli/cli_text.h"
#include "cli/command_arguments.h"
#include "cli/command_load.h"
#include "cli/edit/edit_file.h"
#include "cli/edit/record_edits.h"
#include "cli/json/json_export.h"
#include "cli/read/record_fields.h"
#include "cli/terminal_text.h"
#include "config/cp1252.h"
#include "resources/catalogue.h"
#include "resources/strings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>

namespace ndis {
namespace {

using Json = nlohmann::ordered_json;

// Also the switches of `profile show` and `local show`, which do not take --with-secrets.
constexpr std::string_view ListSwitches[] = {"--json"};
constexpr std::string_view ShowSwitches[] = {"--json", "--with-secrets"};
constexpr std::string_view GetOption[] = {"--get"};

// What a list shows of each record, and its column's heading.
constexpr std::string_view PartnerColumns[] = {"name", "ip", "protocol", "profile", "calls"};
// These are option spellings: "max-time" is the member "max_time" in the JSON, which ListRecords
// translates.
constexpr std::string_view ProfileColumns[] = {"name", "channels", "blocking", "inactivity",
                                               "max-time"};

// A command's words taken apart and its FILE loaded; `code` is set when it cannot go on.
struct ReadRequest
{
    CommandArguments arguments;
    // Empty without --get at first; Cells later puts the names of a list's columns here.
    std::vector<std::string> fields; // asked for by --get
    Configuration config;
    std::optional<ExitCode> code;
    // Kept until the output is written: a file with problems is still shown, and only the exit
    // code tells of them.
    ExitCode loadCode = ExitCode::Clean;
};

std::vector<std::string> FieldNames(const std::string& list)
{
    std::vector<std::string> names;
    std::stringstream words(list);
    for (std::string name; std::getline(words, name, ',');) {
        // Empty entries are dropped: "name,,ip" gives name and ip, and "," gives nothing, which
        // Read refuses.
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// Reports through `request` alone. Callers must test `request.code` before they use the operands
// or the configuration, since both may be incomplete when it is set. `operands` is 1 for FILE or 2
// for FILE and NAME; the usage message knows just these two.
void Read(std::string_view command, const std::vector<std::string>& words, std::size_t operands,
          std::span<const std::string_view> switches, std::istream& in, std::ostream& err,
          ReadRequest& request)
{
    request.arguments = SplitArguments(words, {switches, GetOption});
    const CommandArguments& arguments = request.arguments;
    if (!arguments.problem.empty()) {
        request.code = ReportUsage(command, arguments.problem, err);
        return;
    }
    if (arguments.operands.size() != operands) {
        request.code = ReportUsage(
            command, operands == 1 ? CliText("takes one FILE") : CliText("takes FILE and NAME"),
            err);
        return;
    }
    if (const std::optional<std::string> get = arguments.Value("--get")) {
        request.fields = FieldNames(*get);
        // Past this check --get comes with at least one field and without --json, and the output
        // code relies on both.
        if (request.fields.empty() || arguments.Has("--json")) {
            request.code = ReportUsage(
                command,
                request.fields.empty() ? "--get needs a field" : "--get or --json, not both", err);
            return;
        }
    }
    const std::string& path = arguments.operands.front();
    const CommandLoad loaded = LoadForCommand(path, request.config, in);
    err << loaded.report;
    // Reading problems short of this leave a configuration that can be shown, so only this outcome
    // ends the command.
    if (loaded.outcome == LoadOutcome::CannotOpen) {
        ReportSystemReason(loaded, path, err);
        request.code = ExitCode::CannotOpen;
        return;
    }
    request.loadCode = loaded.outcome == LoadOutcome::Clean ? ExitCode::Clean : ExitCode::Problems;
}

// A name that names no record, or two ignoring case, is refused as the edits refuse it, and
// with --json answered as they answer.
ExitCode Refused(std::string_view command, const ReadRequest& request, Refusal refusal,
                 std::ostream& out, std::ostream& err)
{
    EditFlags flags;
    flags.json = request.arguments.Has("--json");
    return ReportRefusal(std::string(command), {std::move(refusal)}, flags, out, err);
}

// `kindFormat` is the catalogue's "no partner is named %s" or "no profile is named %s".
Refusal NotNamed(const char* kindFormat, const std::string& name)
{
    // The message text is Windows-1252, while the name comes in as UTF-8. A name the code page
    // cannot express appears as "?".
    const std::string shown = Utf8ToCp1252(name).value_or("?");
    return {{NoTableText, FormatText(kindFormat, shown.c_str())}, "name"};
}

// The fields --get asks for, each found in `fields`; a name that is none of them ends the command.
bool AskedFields(std::string_view command, const ReadRequest& request,
                 const std::vector<RecordField>& fields, std::vector<const RecordField*>& asked,
                 std::ostream& err)
{
    // The pointers put into `asked` point into `fields`, which must therefore outlive them and
    // stay unchanged. They follow the order of the request, not that of the record, and a field
    // asked for twice is given twice.
    for (const std::string& name : request.fields) {
        const RecordField* field = FindField(fields, name);
        if (!field) {
            // The password is missing from the record unless it was asked for, so it would count
            // as an unknown field. Looking it up in a list of its own through FindField recognises
            // it in whatever spelling that function accepts, and gives the more helpful message.
            const bool secret = FindField({{"ppp-password", {}}}, name) != nullptr;
            ReportUsage(command,
                        secret ? "the PPP password is shown only with --with-secrets"
                               : "unknown field '" + TerminalPath(name) + "'",
                        err);
            return false;
        }
        asked.push_back(field);
    }
    return true;
}

ExitCode Finished(const ReadRequest& request, std::ostream& out, std::ostream& err)
{
    // Flushing brings out write errors still hidden by buffering, and a stream that failed earlier
    // is caught here too. A lost output outranks problems found in loading.
    if (!out.flush()) {
        err << "ndiscfg-cli: " << CliText("cannot write the output\n");
        return ExitCode::WriteFailed;
    }
    return request.loadCode;
}

// Shows one record in one of three forms: its JSON on a line, the bare values asked for by --get,
// or every field with its name.
ExitCode ShowRecord(std::string_view command, ReadRequest& request, const std::string& json,
                    std::ostream& out, std::ostream& err)
{
    const Json record = Json::parse(json);
    if (request.arguments.Has("--json")) {
        out << record.dump() << '\n';
        return Finished(request, out, err);
    }
    // Must stay alive until the values are printed, because `asked` below points into it.
    const std::vector<RecordField> fields = FieldsOf(record);
    if (!request.fields.empty()) {
        std::vector<const RecordField*> asked;
        if (!AskedFields(command, request, fields, asked, err)) {
            return ExitCode::Usage;
        }
        for (const RecordField* field : asked) {
            // One line for each value, without the field's name: --get name,number on a partner
            // with two numbers prints three lines. A field without values prints nothing.
            for (const std::string& value : field->values) {
                out << TerminalPath(value) << '\n';
            }
        }
        return Finished(request, out, err);
    }
    for (const RecordField& field : fields) {
        for (const std::string& value : field.values) {
            // An empty value leaves "name:" with no blank after the colon.
            out << field.name << ':' << (value.empty() ? "" : " ") << TerminalPath(value) << '\n';
        }
    }
    return Finished(request, out, err);
}

// A text's width on the terminal: its characters, which the code page's are, one column each.
std::size_t Width(std::string_view utf8)
{
    // Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx:
    // "Köln" has five bytes and a width of 4. Padding by bytes would push the columns out of line.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Several values of a record on one line as `nmcli -g` writes them: a colon between, and a
// colon or backslash inside a value escaped with a backslash.
std::string Escaped(std::string_view value)
{
    std::string text;
    for (const char c : value) {
        // The backslash is escaped as well, or a reader could not tell one in the value from one
        // added here: a:b becomes a\:b and a\b becomes a\\b.
        if (c == ':' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return text;
}

// Calls its argument with the JSON of each record in turn, as the export writes it.
using RecordVisit = std::function<void(const std::function<bool(const std::string&)>&)>;

// A record's values of the fields asked for, each as one cell; none when a field is unknown.
std::optional<std::vector<std::string>> Cells(std::string_view command, ReadRequest& request,
                                              const std::vector<std::string>& names,
                                              const std::string& json, std::ostream& err)
{
    const std::vector<RecordField> fields = FieldsOf(Json::parse(json));
    std::vector<const RecordField*> asked;
    // AskedFields takes the wanted names from the request, so a list without --get puts its
    // columns there. From then on `request.fields` no longer tells whether --get was given, which
    // is why ListRecords asks for the option itself.
    request.fields = names;
    if (!AskedFields(command, request, fields, asked, err)) {
        return std::nullopt;
    }
    std::vector<std::string> cells;
    for (const RecordField* field : asked) {
        std::string value;
        for (const std::string& part : field->values) {
            // Several values share one cell with a comma between: 11 and 12 become "11,12".
            value += (value.empty() ? "" : ",") + part;
        }
        // Converted before anything is measured, so the widths are those of the text that is
        // printed.
        cells.push_back(TerminalPath(value));
    }
    return cells;
}

// The records as a list: aligned columns under a heading, the asked fields a line each record,
// or a JSON list of the columns' members. Each is written as it comes, so that a file of a
// million records never stands in memory as text; the columns take a first pass for their
// widths.
ExitCode ListRecords(std::string_view command, ReadRequest& request,
                     std::span<const std::string_view> columns, const RecordVisit& eachRecord,
                     std::ostream& out, std::ostream& err)
{
    if (request.arguments.Has("--json")) {
        // Empty before the first record and a comma after it; without records the output is "[]".
        const char* separator = "";
        out << '[';
        eachRecord([&](const std::string& json) {
            const Json record = Json::parse(json);
            Json shown = Json::object();
            for (const std::string_view column : columns) {
                const std::string member(column == "max-time" ? "max_time" : column);
                // `record` is const, and reading a member it lacks is undefined there, so each
                // column must name a member that the record's JSON has.
                shown[member] = record[member];
            }
            out << separator << shown.dump();
            separator = ",";
            return true;
        });
        out << "]\n";
        return Finished(request, out, err);
    }
    // A copy in both cases, so it stays as it is when Cells assigns to `request.fields`.
    const std::vector<std::string> names =
        request.fields.empty() ? std::vector<std::string>(columns.begin(), columns.end())
                               : request.fields;
    bool known = true;
    // Hands the cells of each record to `use`. An unknown field returns false to the walk, which
    // stops it, so the usage error is reported once and not for every record. `known` carries the
    // result out to the code after the walk.
    const auto rows = [&](const std::function<void(const std::vector<std::string>&)>& use) {
        eachRecord([&](const std::string& json) {
            std::optional<std::vector<std::string>> cells =
                Cells(command, request, names, json, err);
            known = cells.has_value();
            if (known) {
                use(*cells);
            }
            return known;
        });
    };
    if (request.arguments.Value("--get")) {
        rows([&](const std::vector<std::string>& row) {
            std::string line;
            for (const std::string& value : row) {
                line += (line.empty() ? "" : ":") + (row.size() > 1 ? Escaped(value) : value);
            }
            out << line << '\n';
        });
        return known ? Finished(request, out, err) : ExitCode::Usage;
    }
    // Starting from the headings keeps a column at least as wide as its own heading.
    std::vector<std::size_t> widths;
    for (const std::string& name : names) {
        widths.push_back(Width(name));
    }
    // This first pass only measures. It has to be complete before the heading is written, since
    // the heading is padded with the same widths.
    rows([&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], Width(row[c]));
        }
    });
    if (!known) {
        return ExitCode::Usage;
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += cells[c];
            if (c + 1 < cells.size()) {
                // Cannot go below zero, because the first pass measured every cell. In a column
                // whose widest cell is 9, "Köln" is followed by 9 - 4 + 2 = 7 blanks. The last
                // column gets none, so lines have no padding at their end.
                text.append(widths[c] - Width(cells[c]) + 2, ' ');
            }
        }
        out << text << '\n';
    };
    std::vector<std::string> heading;
    for (std::string name : names) {
        // The lambda takes unsigned char because toupper is undefined for negative values other
        // than EOF.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        heading.push_back(name);
    }
    line(heading);
    // Second walk over the same records, each converted and parsed again: more work in exchange
    // for not keeping the rows.
    rows(line);
    return Finished(request, out, err);
}

} // namespace

ExitCode RunPartnerList(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err)
{
    ReadRequest request;
    Read("partner list", operands, 1, ListSwitches, in, err, request);
    if (request.code) {
        return *request.code;
    }
    const auto eachPartner = [&](const std::function<bool(const std::string&)>& take) {
        for (const HostRecord& host : request.config.hosts) {
            // The false is the place where `partner show` passes --with-secrets, so a list never
            // asks for passwords. When `take` returns false the walk ends.
            if (!take(PartnerRecordJson(host, false))) {
                return;
            }
        }
    };
    return ListRecords("partner list", request, PartnerColumns, eachPartner, out, err);
}

ExitCode RunPartnerShow(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err)
{
    ReadRequest request;
    Read("partner show", operands, 2, ShowSwitches, in, err, request);
    if (request.code) {
        return *request.code;
    }
    const std::string& name = request.arguments.operands[1];
    PartnerIndex index(request.config);
    HostRecord* partner = nullptr;
    std::optional<Refusal> refused = FindPartner(index, name, partner);
    // Two ways to fail: FindPartner gives its own refusal, or it gives none and leaves the pointer
    // null, which is answered as a name not found.
    if (refused || !partner) {
        return Refused("partner show", request,
                       refused ? std::move(*refused)
                               : NotNamed(CatalogueText("no partner is named %s"), name),
                       out, err);
    }
    // Without --with-secrets the record is made without its password, so neither the plain text,
    // --json nor --get can show it.
    return ShowRecord("partner show", request,
                      PartnerRecordJson(*partner, request.arguments.Has("--with-secrets")), out,
                      err);
}

ExitCode RunProfileList(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err)
{
    ReadRequest request;
    Read("profile list", operands, 1, ListSwitches, in, err, request);
    if (request.code) {
        return *request.code;
    }
    // The same contract as for partners: ListRecords may call this twice, and a false from `take`
    // ends the walk.
    const auto eachProfile = [&](const std::function<bool(const std::string&)>& take) {
        for (const ProfileRecord& profile : request.config.profiles) {
            if (!take(ProfileRecordJson(profile))) {
                return;
            }
        }
    };
    return ListRecords("profile list", request, ProfileColumns, eachProfile, out, err);
}

ExitCode RunProfileShow(const std::vector<std::string>& operands, std::istream& in,
                        std::ostream& out, std::ostream& err)
{
    ReadRequest request;
    Read("profile show", operands, 2, ListSwitches, in, err, request);
    if (request.code) {
        return *request.code;
    }
    const std::string& name = request.arguments.operands[1];
    // The lookup takes Windows-1252, while the command line gives the name in UTF-8.
    const ProfileLookup found =
        FindProfile(request.config, Utf8ToCp1252(name).value_or(std::string()));
    if (!IsKnownProfile(found)) {
        return Refused("profile show", request,
                       NotNamed(CatalogueText("no profile is named %s"), name), out, err);
    }
    // The built-in default has no record; it shows as one the file would hold.
    ProfileRecord builtIn;
    InitProfileRecord(builtIn);
    // Set after InitProfileRecord, so the name stands whatever that call fills in.
    builtIn.name = DefaultProfileName;
    // get_if gives null when the lookup holds something other than a record. Unknown names have
    // already left above, so null here means the built-in default, and `builtIn` is shown in its
    // place.
    const auto* const* record = std::get_if<ProfileRecord*>(&found);
    return ShowRecord("profile show", request, ProfileRecordJson(record ? **record : builtIn), out,
                      err);
}

ExitCode RunLocalShow(const std::vector<std::string>& operands, std::istream& in, std::ostream& out,
                      std::ostream& err)
{
    ReadRequest request;
    Read("local show", operands, 1, ListSwitches, in, err, request);
    if (request.code) {
        return *request.code;
    }
    // There is only one such record, so no NAME is taken and no lookup can fail.
    return ShowRecord("local show", request, LocalRecordJson(request.config.system), out, err);
}

} // namespace ndis
