#include "import_check.h"

#include "cli/json_config.h"
#include "config/reader.h"
#include "config/record_fields.h"
#include "config/save_checks.h"
#include "config/writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ndis {
namespace {

std::string Saved(Configuration& config)
{
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

// The members a record's table gives back as they were given.
template <typename Record> bool GivenBack(FieldTable<Record> table, const std::string& member)
{
    const FieldRow<Record>* row = FieldNamed(table, member);
    return row && row->givenBack;
}

// A partner's numbers as a set, each with the direction it is given or takes.
nlohmann::json NumberSet(nlohmann::json numbers)
{
    for (nlohmann::json& number : numbers) {
        if (!number.contains("direction")) {
            number["direction"] = "both";
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

template <typename Record>
bool RecordGivenBack(const nlohmann::json& given, const nlohmann::json& exported,
                     FieldTable<Record> table, const std::string& where, std::string& failure)
{
    for (const auto& member : given.items()) {
        const std::string& name = member.key();
        const bool numbers = name == "numbers";
        if (!numbers && !GivenBack(table, name)) {
            continue;
        }
        const nlohmann::json kept = exported.value(name, nlohmann::json());
        if (numbers ? NumberSet(kept) != NumberSet(member.value()) : kept != member.value()) {
            failure = where + "." + name + " is given as " + member.value().dump() +
                      " and exported as " + kept.dump() + "\n";
            return false;
        }
    }
    return true;
}

// Every member the JSON gives comes back from the export of what it imported to.
bool MembersGivenBack(std::string_view json, Configuration& imported, std::string& failure)
{
    const nlohmann::json given = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json exported = nlohmann::json::parse(ExportJson(imported, true));
    if (given.contains("local") &&
        !RecordGivenBack(given["local"], exported["local"], LocalFields(), "local", failure)) {
        return false;
    }
    for (const char* list : {"profiles", "partners"}) {
        const nlohmann::json records = given.value(list, nlohmann::json::array());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            const bool kept = std::string_view(list) == "profiles"
                                  ? RecordGivenBack(records[i], exported[list][i], ProfileFields(),
                                                    where, failure)
                                  : RecordGivenBack(records[i], exported[list][i], PartnerFields(),
                                                    where, failure);
            if (!kept) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool ImportIsClean(std::string_view bytes, std::string& failure)
{
    Configuration imported;
    Configuration previous;
    EditWarnings warnings;
    if (const std::optional<Refusal> refused = ImportJson(bytes, imported, previous, warnings)) {
        if (refused->text.empty()) {
            failure = "a refusal without a message\n";
            return false;
        }
        return true;
    }
    if (!MembersGivenBack(bytes, imported, failure)) {
        return false;
    }
    if (!FailedSaveChecks(imported).empty()) {
        return true; // the command refuses it with the save's message
    }
    Configuration again;
    if (const std::optional<Refusal> refused =
            ImportJson(ExportJson(imported, true), again, previous, warnings)) {
        failure = "the export of an accepted import is refused: " + refused->text + "\n";
        return false;
    }
    if (Saved(again) != Saved(imported)) {
        failure = "the export of an accepted import imports to other bytes\n";
        return false;
    }
    return true;
}

bool ExportImportsToTheSavedBytes(std::string_view bytes, std::string& failure)
{
    Configuration config;
    WarningLog log;
    if (ReadConfigurationFile(bytes, config, log) || !FailedSaveChecks(config).empty()) {
        return true; // check would not accept it
    }
    Configuration imported;
    Configuration previous;
    EditWarnings warnings;
    if (const std::optional<Refusal> refused =
            ImportJson(ExportJson(config, true), imported, previous, warnings)) {
        failure = "the export of a file check accepts is refused: " + refused->text + "\n";
        return false;
    }
    if (Saved(imported) != Saved(config)) {
        failure = "the export of a file check accepts imports to other bytes\n";
        return false;
    }
    return true;
}

} // namespace ndis
