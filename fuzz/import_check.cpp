/*
 * Holds the JSON import and export to two properties, each a function that returns false and fills
 * failure when its property is broken. ImportIsClean turns JSON into a configuration, compares its
 * export with the given text member by member, then imports that export again.
 * ExportImportsToTheSavedBytes starts from a configuration file and goes out through JSON and
 * back. Both compare configurations by the bytes Saved writes for them, and input that is refused
 * passes, unless an import is refused without a message.
 */
#include "import_check.h"

#include "cli/json/json_export.h"
#include "cli/json/json_import.h"
#include "config/cp1252.h"
#include "config/field_table.h"
#include "config/reader.h"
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

// Record strings are Windows-1252 and JSON text is UTF-8, so they are converted first; dump()
// would throw on a byte that is not valid UTF-8. A value holding nothing becomes null and so
// equals a member given as null.
nlohmann::json JsonOf(const FieldValue& value)
{
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return Cp1252ToUtf8(held);
            } else {
                return held;
            }
        },
        value);
}

// A partner's numbers as a set, each with the direction it is given or takes.
nlohmann::json NumberSet(nlohmann::json numbers)
{
    // Sorting takes away the order but not the duplicates, so a number given twice must be
    // exported twice. The direction is filled in before the sort, as it takes part in the
    // ordering.
    for (nlohmann::json& number : numbers) {
        if (!number.contains("direction")) {
            number["direction"] = "both";
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A member the export leaves out, as it equals what the others give, is compared as the record
// holds it.
template <typename Record>
bool RecordGivenBack(const nlohmann::json& given, const nlohmann::json& exported,
                     FieldTable<Record> table, const Record& record, const std::string& where,
                     std::string& failure)
{
    // Only the members of given are walked, so what the export adds goes unchecked. A name without
    // a row, or with a row not marked givenBack, is passed over.
    for (const auto& member : given.items()) {
        const std::string& name = member.key();
        const bool numbers = name == "numbers";
        const FieldRow<Record>* row = FieldNamed(table, name);
        if (!numbers && !(row && row->givenBack)) {
            continue;
        }
        // For numbers row may be null, so numbers takes the first branch even when the export
        // lacks it; the record is asked only where there is a row.
        const nlohmann::json kept = exported.contains(name) || numbers
                                        ? exported.value(name, nlohmann::json())
                                        : JsonOf(row->get(record));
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
    // Needs text that ImportJson has accepted: the parse is told not to throw, but value() below
    // throws on anything other than an object.
    const nlohmann::json given = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json exported = nlohmann::json::parse(ExportJson(imported, true));
    if (given.contains("local") &&
        !RecordGivenBack(given["local"], exported["local"], LocalFields(), imported.system, "local",
                         failure)) {
        return false;
    }
    // A missing list counts as empty, so its loop does not run. The iterator moves along with i,
    // which needs the import and the export to keep the order and number of entries: profiles[2]
    // is held against the third record.
    const nlohmann::json profiles = given.value("profiles", nlohmann::json::array());
    auto profile = imported.profiles.begin();
    for (std::size_t i = 0; i < profiles.size(); ++i, ++profile) {
        if (!RecordGivenBack(profiles[i], exported["profiles"][i], ProfileFields(), *profile,
                             "profiles[" + std::to_string(i) + "]", failure)) {
            return false;
        }
    }
    const nlohmann::json partners = given.value("partners", nlohmann::json::array());
    auto partner = imported.hosts.begin();
    for (std::size_t i = 0; i < partners.size(); ++i, ++partner) {
        if (!RecordGivenBack(partners[i], exported["partners"][i], PartnerFields(), *partner,
                             "partners[" + std::to_string(i) + "]", failure)) {
            return false;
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
    if (const std::optional<Refusal> refused =
            ImportJson(bytes, imported, previous, CollectInto(warnings))) {
        if (refused->message.text.empty()) {
            failure = "a refusal without a message\n";
            return false;
        }
        return true;
    }
    // Comes before the save checks, so that a configuration the save would refuse must still give
    // its members back.
    if (!MembersGivenBack(bytes, imported, failure)) {
        return false;
    }
    if (!FailedSaveChecks(imported).empty()) {
        return true; // the command refuses it with the save's message
    }
    Configuration again;
    if (const std::optional<Refusal> refused =
            ImportJson(ExportJson(imported, true), again, previous, CollectInto(warnings))) {
        failure = "the export of an accepted import is refused: " + refused->message.text + "\n";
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
            ImportJson(ExportJson(config, true), imported, previous, CollectInto(warnings))) {
        failure = "the export of a file check accepts is refused: " + refused->message.text + "\n";
        return false;
    }
    if (Saved(imported) != Saved(config)) {
        failure = "the export of a file check accepts imports to other bytes\n";
        return false;
    }
    return true;
}

} // namespace ndis
