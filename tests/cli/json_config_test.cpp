#include "cli/json/json_export.h"
#include "cli/json/json_import.h"
#include "config/queries.h"
#include "config/save_checks.h"
#include "config/writer.h"
#include "support/corpus_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

std::string Bytes(Configuration& config)
{
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

// What check accepts: a load without a warning, and no check before saving refuses it.
bool CheckAccepts(Configuration& config)
{
    return LoadConfiguration(config).Clean() && FailedSaveChecks(config).empty();
}

// The law of the JSON view: the import of a file's export gives the bytes the save writes for
// the file itself, for every file check accepts, however no dialog would store its records.
TEST(JsonConfig, ExportThenImportGivesTheSavedBytes)
{
    std::size_t accepted = 0;
    for (const std::filesystem::path& file :
         testing::CorpusFiles("ndiscfg-generated-partners.cfg", 3000)) {
        Configuration config;
        config.filePath = file.string();
        if (!CheckAccepts(config)) {
            continue;
        }
        ++accepted;
        Configuration imported;
        Configuration previous;
        EditWarnings warnings;
        const std::optional<Refusal> refused =
            ImportJson(ExportJson(config, true), imported, previous, CollectInto(warnings));
        ASSERT_FALSE(refused) << file << ": " << refused->message.text;
        EXPECT_EQ(Bytes(imported), Bytes(config)) << file;
    }
    EXPECT_GE(accepted, 8u);
}

std::optional<std::string> ImportedBytes(std::string_view json)
{
    Configuration imported;
    Configuration previous;
    EditWarnings warnings;
    if (const std::optional<Refusal> refused =
            ImportJson(json, imported, previous, CollectInto(warnings))) {
        ADD_FAILURE() << refused->message.text;
        return std::nullopt;
    }
    return Bytes(imported);
}

std::string ExampleJson()
{
    Configuration config;
    config.filePath = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";
    LoadConfiguration(config);
    return ExportJson(config, true);
}

// Members come in any order, the configuration's and the records' alike, and a key may be
// written with escapes: the import reads what a JSON parser reads.
TEST(JsonConfig, MembersInAnyOrderAndWrittenWithEscapesImportAlike)
{
    const std::string json = ExampleJson();
    const std::optional<std::string> straight = ImportedBytes(json);
    ASSERT_TRUE(straight);

    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    nlohmann::ordered_json turned = nlohmann::ordered_json::object();
    for (const char* section : {"partners", "profiles", "local", "format"}) {
        turned[section] = parsed.at(section);
    }
    for (nlohmann::ordered_json& partner : turned["partners"]) {
        nlohmann::ordered_json backwards = nlohmann::ordered_json::object();
        std::vector<std::string> keys;
        for (const auto& member : partner.items()) {
            keys.insert(keys.begin(), member.key());
        }
        for (const std::string& key : keys) {
            backwards[key] = partner[key];
        }
        partner = backwards;
    }
    std::string escaped = turned.dump(1);
    for (std::size_t at = 0; (at = escaped.find("\"name\":", at)) != std::string::npos;) {
        escaped.replace(at, 7, "\"n\\u0061me\":");
    }
    EXPECT_EQ(ImportedBytes(escaped), straight);
}

// A file is read where it lies when its buffer leaves the parser room past the text, and copied
// otherwise; both read the same.
TEST(JsonConfig, FileContentIsReadInPlaceOrCopied)
{
    std::string json = ExampleJson();
    const std::optional<std::string> expected = ImportedBytes(json);
    ASSERT_TRUE(expected);
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "ndiscfg-import-room.json";
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole = (json.size() / page + 2) * page;
    // One byte short of a page leaves no room; a hundred short of it leaves enough.
    for (const std::size_t size : {whole - 1, whole - 100}) {
        std::string padded = json + std::string(size - json.size(), ' ');
        std::ofstream(path, std::ios::binary) << padded;
        FileContent content;
        ASSERT_EQ(ReadFileContent(path.string(), content), FileContentResult::Read);
        ASSERT_EQ(content.size, size);
        Configuration imported;
        Configuration previous;
        EditWarnings warnings;
        const std::optional<Refusal> refused =
            ImportJson(content, imported, previous, CollectInto(warnings));
        ASSERT_FALSE(refused) << refused->message.text;
        EXPECT_EQ(Bytes(imported), expected) << size;
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace ndis
