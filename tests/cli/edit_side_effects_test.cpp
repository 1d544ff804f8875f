// What an edit changes and drops that its options did not ask for is named, on standard error
// and in its JSON answer.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

using EditSideEffects = testing::CliTest;

struct Outcome
{
    ExitCode code;
    nlohmann::json answer;
    std::string err;
};

Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const ExitCode code = RunCommandLine(arguments, in, out, err);
    return {code, nlohmann::json::parse(out.str(), nullptr, false), err.str()};
}

// The example's Düsseldorf takes incoming calls only and is marked for callback, as files may
// hold it; the dialog's OK clears the callback of a partner that does not call both ways. The
// example's two comment lines go with any save, and it holds Köln's PPP password.
TEST_F(EditSideEffects, AreNamedOnStandardErrorAndInTheAnswer)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments; // FILE is the second
        std::string script;
        nlohmann::json alsoChanged;
        std::string said;
    };
    const std::string file = (directory / "ndis.cfg").string();
    const std::vector<Case> cases = {
        {"SetClearsTheCallback",
         {"partner", "set", file, "D\xc3\xbcsseldorf", "--ip", "192.168.10.9", "--json"},
         "",
         {"callback"},
         "partner set: also changed, as the editor's dialog does: callback\n"},
        {"InABatchByLine",
         {"edit", file, "-", "--json"},
         "partner set K\xc3\xb6ln --eaz 4\npartner set D\xc3\xbcsseldorf --eaz 5\n",
         {"line 2: callback"},
         "edit: also changed, as the editor's dialog does: line 2: callback\n"},
        {"WhatTheOptionsNameIsNotNamed",
         {"partner", "set", file, "D\xc3\xbcsseldorf", "--calls", "both", "--callback", "yes",
          "--json"},
         "",
         nlohmann::json::array(),
         ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::copy_file(NDISCFG_SOURCE_DIR "/examples/ndis.cfg", file,
                                   std::filesystem::copy_options::overwrite_existing);
        ::chmod(file.c_str(), 0644);
        const Outcome outcome = RunCli(row.arguments, row.script);
        ASSERT_EQ(outcome.code, ExitCode::Clean) << outcome.err;
        EXPECT_EQ(outcome.answer.at("also_changed"), row.alsoChanged);
        EXPECT_EQ(outcome.answer.at("dropped_lines"), 2);
        EXPECT_NE(outcome.err.find(row.said), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(file + ": the save dropped 2 lines the editor does not keep "
                                          "(see check --strict)\n"),
                  std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find(file + ": the file holds a PPP password, and others than its "
                                          "owner may read it\n"),
                  std::string::npos)
            << outcome.err;
    }
    // A file for its owner alone says nothing of the password; a dry run says what it would drop.
    std::filesystem::copy_file(NDISCFG_SOURCE_DIR "/examples/ndis.cfg", file,
                               std::filesystem::copy_options::overwrite_existing);
    ::chmod(file.c_str(), 0600);
    const Outcome dry = RunCli({"partner", "set", file, "K\xc3\xb6ln", "--eaz", "7", "--dry-run"});
    EXPECT_EQ(dry.err, "ndiscfg-cli: " + file +
                           ": the save would drop 2 lines the editor does not keep (see check "
                           "--strict)\n");
    const Outcome own = RunCli({"partner", "set", file, "K\xc3\xb6ln", "--eaz", "7"});
    EXPECT_EQ(own.err, "ndiscfg-cli: " + file +
                           ": the save dropped 2 lines the editor does not keep (see check "
                           "--strict)\n");
}

} // namespace
} // namespace ndis
