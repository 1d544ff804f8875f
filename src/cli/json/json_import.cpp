// The import: a configuration read from its JSON view record by record, each record made by the
// edit of its dialog. The JSON is read with simdjson's on-demand parser, which hands out each
// value as it is reached and builds no tree: the JSON of a hundred thousand partners is 40 MB.
#include "cli/json/json_import.h"

#include "cli/json/json_export.h"
#include "cli/json/json_members.h"
#include "cli/json/json_records.h"
#include "resources/catalogue.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>

namespace ndis {
namespace {

namespace ondemand = simdjson::ondemand;

// The members of the configuration, in the order they are imported.
enum class Section { Format, Local, Profiles, Partners };
constexpr std::array<std::string_view, 4> SectionNames = {"format", "local", "profiles",
                                                          "partners"};

std::optional<Section> SectionNamed(std::string_view key)
{
    const auto found = std::find(SectionNames.begin(), SectionNames.end(), key);
    if (found == SectionNames.end()) {
        return std::nullopt;
    }
    return static_cast<Section>(found - SectionNames.begin());
}

std::size_t Index(Section section)
{
    return static_cast<std::size_t>(section);
}

// Reads the document in passes, importing each member of the configuration once those it may
// depend on are in: the first pass takes every member that comes in the order local settings,
// profiles, partners after the format, as an export gives them; each further pass, needed only
// for JSON in another order, reads the document again for the first member still left.
class DocumentImport
{
public:
    DocumentImport(Configuration& imported, Configuration& previous, const WarningSink& warnings)
        : records(imported, previous, warnings)
    {
    }

    std::optional<Refusal> Run(simdjson::padded_string_view json);

private:
    std::optional<Refusal> Pass(simdjson::padded_string_view json, std::optional<Section> only);
    std::optional<Refusal> ImportSection(Section section, ondemand::value& value);
    std::optional<Refusal> List(ondemand::value& list, Section section);
    bool Ready(Section section) const;

    RecordImport records;
    ondemand::parser parser;
    RecordRead record;           // of the record being read
    std::array<bool, 4> given{}; // in the document
    std::array<bool, 4> done{};
};

std::optional<Refusal> DocumentImport::Run(simdjson::padded_string_view json)
{
    if (auto refused = Pass(json, std::nullopt)) {
        return refused;
    }
    if (!done[Index(Section::Format)]) {
        return MemberRefusal("format", CatalogueText("must be 1"));
    }
    for (const Section section : {Section::Local, Section::Profiles, Section::Partners}) {
        if (given[Index(section)] && !done[Index(section)]) {
            if (auto refused = Pass(json, section)) {
                return refused;
            }
        }
    }
    return std::nullopt;
}

bool DocumentImport::Ready(Section section) const
{
    const auto is = [&](Section s) { return done[Index(s)]; };
    switch (section) {
    case Section::Format:
        return true;
    case Section::Local:
    case Section::Profiles:
        return is(Section::Format);
    case Section::Partners:
        return is(Section::Format) && is(Section::Local) && is(Section::Profiles);
    }
    return false;
}

// Where the reading stopped, as " at line L, column C", when the parser can tell: not for what
// the first look at the whole text finds (an object left open, a string never closed), which
// leaves it at the start.
std::string Place(simdjson::padded_string_view json, ondemand::document* document)
{
    const char* at = nullptr;
    if (!document || document->current_location().get(at) != simdjson::SUCCESS ||
        at <= json.data() || at > json.data() + json.size()) {
        return "";
    }
    const std::string_view before(json.data(), static_cast<std::size_t>(at - json.data()));
    const std::size_t lineStart = before.rfind('\n') + 1; // 0 on the first line
    return " at line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) +
           ", column " + std::to_string(before.size() - lineStart + 1);
}

std::optional<Refusal> DocumentImport::Pass(simdjson::padded_string_view json,
                                            std::optional<Section> only)
{
    ondemand::document document;
    ondemand::document* reading = nullptr; // once the text has been taken in
    try {
        document = parser.iterate(json);
        reading = &document;
        if (ondemand::json_type(document.type()) != ondemand::json_type::object) {
            return Refusal{{NoTableText, CatalogueText("the JSON must be one object")}, ""};
        }
        for (ondemand::field field : document.get_object()) {
            const std::string_view key = field.unescaped_key();
            const std::optional<Section> section = SectionNamed(key);
            if (!section) {
                return MemberRefusal(std::string(key),
                                     CatalogueText("is no member of the configuration"));
            }
            if (!only && given[Index(*section)]) {
                return MemberRefusal(std::string(key), CatalogueText("is given twice"));
            }
            given[Index(*section)] = true;
            if (only ? *section == *only : Ready(*section)) {
                ondemand::value value = field.value();
                if (auto refused = ImportSection(*section, value)) {
                    return refused;
                }
                done[Index(*section)] = true;
            }
        }
        if (const char* after = nullptr;
            document.current_location().get(after) == simdjson::SUCCESS) {
            Malformed(simdjson::TRAILING_CONTENT);
        }
    } catch (const simdjson::simdjson_error& error) {
        // The parser's want of memory is no fault of the JSON: it ends the command as any
        // other shortage does, with nothing saved.
        if (error.error() == simdjson::MEMALLOC) {
            throw std::bad_alloc();
        }
        return Refusal{{NoTableText, "malformed JSON" + Place(json, reading) + ": " + error.what()},
                       ""};
    }
    return std::nullopt;
}

std::optional<Refusal> DocumentImport::ImportSection(Section section, ondemand::value& value)
{
    const JsonValue read = ReadValue(value); // a scalar whole, which cannot be read twice
    const JsonValue::Type type = read.type;
    switch (section) {
    case Section::Format:
        if (type != JsonValue::Type::WholeNumber || read.text != std::to_string(JsonFormat)) {
            return MemberRefusal("format", CatalogueText("must be 1"));
        }
        return std::nullopt;
    case Section::Local:
        if (type != JsonValue::Type::Object) {
            return MemberRefusal("local", CatalogueText("must be an object"));
        }
        ReadRecord(value, LocalFields(), record);
        return records.Local(record);
    case Section::Profiles:
    case Section::Partners:
        if (type != JsonValue::Type::Array) {
            return MemberRefusal(std::string(SectionNames[Index(section)]),
                                 CatalogueText("must be a list"));
        }
        return List(value, section);
    }
    return std::nullopt;
}

std::optional<Refusal> DocumentImport::List(ondemand::value& list, Section section)
{
    const bool profiles = section == Section::Profiles;
    const std::string_view name = SectionNames[Index(section)];
    std::size_t index = 0;
    for (ondemand::value item : list.get_array()) {
        const RecordPlace where{name, index++};
        if (ReadValue(item).type != JsonValue::Type::Object) {
            return MemberRefusal(where.Text(), CatalogueText("must be an object"));
        }
        if (profiles) {
            ReadRecord(item, ProfileFields(), record);
        } else {
            ReadRecord(item, PartnerFields(), record);
        }
        if (auto refused =
                profiles ? records.Profile(record, where) : records.Partner(record, where)) {
            return refused;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> ImportJson(const FileContent& json, Configuration& config,
                                  Configuration& previous, const WarningSink& warnings)
{
    if (json.bytes.Capacity() < json.size + simdjson::SIMDJSON_PADDING) {
        return ImportJson(json.View(), config, previous, warnings);
    }
    DocumentImport import(config, previous, warnings);
    return import.Run(
        simdjson::padded_string_view(json.View().data(), json.size, json.bytes.Capacity()));
}

std::optional<Refusal> ImportJson(std::string_view text, Configuration& config,
                                  Configuration& previous, const WarningSink& warnings)
{
    const simdjson::padded_string padded(text);
    DocumentImport import(config, previous, warnings);
    return import.Run(padded);
}

} // namespace ndis
