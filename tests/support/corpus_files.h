#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ndis::testing {

// The files a law over real configurations runs on: the example, the fuzzers' seeds, the e2e
// fixtures and a file of `partners` partners from the benchmarks' generator, made under `name`
// in the test's scratch folder.
inline std::vector<std::filesystem::path> CorpusFiles(const std::string& name, int partners)
{
    std::vector<std::filesystem::path> files = {NDISCFG_SOURCE_DIR "/examples/ndis.cfg"};
    for (const char* folder : {"/fuzz/corpus", "/fuzz/model-corpus", "/tests/e2e/fixtures"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(NDISCFG_SOURCE_DIR) + folder)) {
            files.push_back(entry.path());
        }
    }
    const std::filesystem::path generated = std::filesystem::path(::testing::TempDir()) / name;
    const std::string command = "python3 " NDISCFG_SOURCE_DIR "/bench/generate partners " +
                                std::to_string(partners) + " '" + generated.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    files.push_back(generated);
    return files;
}

} // namespace ndis::testing
