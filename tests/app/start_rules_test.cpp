#include "app/start_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ndis {
namespace {

constexpr const char* Executable = "/app/ndiscfg";

struct CommandLineCase
{
    const char* commandLine;
    bool noRestart;
    bool configDirGiven;
    const char* filePath;
};

class CommandLineTable : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTable, SwitchesAndPathWithoutZelmar)
{
    const CommandLineCase& row = GetParam();
    Session session;
    ScanCommandLine(row.commandLine, session);
    ApplyConfigurationPathRule(session, Executable, nullptr);
    EXPECT_EQ(session.NoRestart, row.noRestart);
    EXPECT_EQ(session.ConfigDirGiven, row.configDirGiven);
    EXPECT_EQ(session.Config.filePath, row.filePath);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, CommandLineTable,
    testing::Values(CommandLineCase{"", false, false, "/app/ndis.cfg"},
                    CommandLineCase{"-NOBOOT", true, false, "/app/ndis.cfg"},
                    CommandLineCase{"-noboot", true, false, "/app/ndis.cfg"},
                    CommandLineCase{"/NOBOOT", false, false, "/app/ndis.cfg"},
                    CommandLineCase{"-NOBOOTX", true, false, "/app/ndis.cfg"},
                    CommandLineCase{"-NOBOO", false, false, "/app/ndis.cfg"},
                    CommandLineCase{"-d/net", false, true, "/net/ndis.cfg"},
                    CommandLineCase{"-d   /net/", false, true, "/net/ndis.cfg"},
                    CommandLineCase{"-D/net -NOBOOT", true, true, "/net/ndis.cfg"},
                    CommandLineCase{"-NOBOOTd/net", true, true, "/net/ndis.cfg"},
                    CommandLineCase{"-d", false, true, "ndis.cfg"},
                    CommandLineCase{"-d/my net", false, true, "/my/ndis.cfg"},
                    CommandLineCase{"-d/a-dir", false, true, "ir/ndis.cfg"},
                    CommandLineCase{"-d -NOBOOT", true, true, "-NOBOOT/ndis.cfg"},
                    CommandLineCase{"-d/one -d/two", false, true, "/two/ndis.cfg"},
                    CommandLineCase{"-x -q", false, false, "/app/ndis.cfg"},
                    CommandLineCase{"-d\t/net\t", false, true, "/net/ndis.cfg"}));

struct ZelmarCase
{
    std::optional<std::string> zelmar;
    const char* filePath;
};

class ZelmarTable : public testing::TestWithParam<ZelmarCase>
{
};

TEST_P(ZelmarTable, VariableReadAsAFilePath)
{
    Session session;
    ApplyConfigurationPathRule(session, Executable,
                               GetParam().zelmar ? GetParam().zelmar->c_str() : nullptr);
    EXPECT_EQ(session.Config.filePath, GetParam().filePath);
}

INSTANTIATE_TEST_SUITE_P(StartUp, ZelmarTable,
                         testing::Values(ZelmarCase{"/net/", "/net/ndis.cfg"},
                                         ZelmarCase{"/net", "/ndis.cfg"},
                                         ZelmarCase{"net", "ndis.cfg"}, ZelmarCase{"", "ndis.cfg"},
                                         ZelmarCase{std::nullopt, "/app/ndis.cfg"}));

TEST(StartUp, DirectorySwitchIgnoresZelmar)
{
    Session session;
    ScanCommandLine("-d/net", session);
    ApplyConfigurationPathRule(session, Executable, "/elsewhere/");
    EXPECT_EQ(session.Config.filePath, "/net/ndis.cfg");
}

TEST(StartUp, LongPathsAreKeptWholeAndInTheirCase)
{
    const std::string directory = "/Net/" + std::string(300, 'x') + "/";
    Session session;
    ScanCommandLine("-d" + directory, session);
    ApplyConfigurationPathRule(session, Executable, nullptr);
    EXPECT_EQ(session.Config.filePath, directory + "ndis.cfg");
}

} // namespace
} // namespace ndis
