#include "cli/json_config.h"

#include "config/queries.h"
#include "config/save_checks.h"
#include "config/writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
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

std::vector<std::filesystem::path> RoundTripFiles()
{
    std::vector<std::filesystem::path> files = {NDISCFG_SOURCE_DIR "/examples/ndis.cfg"};
    for (const char* folder : {"/fuzz/corpus", "/fuzz/model-corpus", "/tests/e2e/fixtures"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(NDISCFG_SOURCE_DIR) + folder)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// An export imported into a new file gives the bytes the save writes for the file itself, or is
// refused by a rule of the dialogs for a record the file holds as no dialog would store it; the
// import never refuses its own export's form.
TEST(JsonConfig, ExportThenImportGivesTheSavedBytes)
{
    for (const std::filesystem::path& file : RoundTripFiles()) {
        Configuration config;
        config.filePath = file.string();
        LoadConfiguration(config);
        if (!FailedSaveChecks(config).empty()) {
            continue;
        }
        const std::string json = ExportJson(config, true);
        Configuration imported;
        Configuration previous;
        std::istringstream noInput;
        const std::optional<Refusal> refused = ImportJson(json, imported, previous, noInput);
        if (refused) {
            EXPECT_EQ(refused->text.find("is no member"), std::string::npos) << refused->text;
            EXPECT_EQ(refused->text.find("malformed"), std::string::npos) << refused->text;
            EXPECT_FALSE(refused->field.empty()) << refused->text;
            std::cout << file.filename() << " refused: " << refused->text << "\n";
            continue;
        }
        EXPECT_EQ(Bytes(imported), Bytes(config)) << file;
    }
}

} // namespace
} // namespace ndis
