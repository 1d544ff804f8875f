#include "app/start_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ndis {
namespace {

constexpr const char* Executable = "/app/ndiscfg";

struct CommandLineCase
{
    const char* name;
    std::vector<std::string> arguments; // as a shell splits them
    bool noRestart;
    bool configDirGiven;
    const char* filePath;
};

void PrintTo(const CommandLineCase& row, std::ostream* stream)
{
    *stream << row.name << ":";
    for (const std::string& argument : row.arguments) {
        *stream << " \"" << argument << '"';
    }
}

class CommandLineTable : public testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTable, SwitchesAndPathWithoutZelmar)
{
    const CommandLineCase& row = GetParam();
    Session session;
    ScanCommandLine(row.arguments, session);
    ApplyConfigurationPathRule(session, Executable, nullptr);
    EXPECT_EQ(session.NoRestart, row.noRestart);
    EXPECT_EQ(session.ConfigDirGiven, row.configDirGiven);
    EXPECT_EQ(session.Config.filePath, row.filePath);
}

const CommandLineCase CommandLineCases[] = {
    {"Empty", {}, false, false, "/app/ndis.cfg"},
    {"NoBoot", {"-NOBOOT"}, true, false, "/app/ndis.cfg"},
    {"NoBootInLowerCase", {"-noboot"}, true, false, "/app/ndis.cfg"},
    {"SlashIsNoSwitch", {"/NOBOOT"}, false, false, "/app/ndis.cfg"},
    {"NoBootWithATail", {"-NOBOOTX"}, true, false, "/app/ndis.cfg"},
    {"NoBootCutShort", {"-NOBOO"}, false, false, "/app/ndis.cfg"},
    {"DirectoryJoined", {"-d/net"}, false, true, "/net/ndis.cfg"},
    {"DirectoryInTheNextArgument", {"-d", "/net/"}, false, true, "/net/ndis.cfg"},
    {"DirectoryInUpperCaseThenNoBoot", {"-D/net", "-NOBOOT"}, true, true, "/net/ndis.cfg"},
    {"DirectoryRightAfterNoBoot", {"-NOBOOTd/net"}, true, true, "/net/ndis.cfg"},
    {"DirectorySwitchAlone", {"-d"}, false, true, "ndis.cfg"},
    {"WordAfterTheDirectoryIgnored", {"-d/my", "net"}, false, true, "/my/ndis.cfg"},
    {"MinusInTheDirectoryBelongsToIt", {"-d/a-dir"}, false, true, "/a-dir/ndis.cfg"},
    {"MinusInTheNextArgumentBelongsToIt",
     {"-d", "/srv/old-data"},
     false,
     true,
     "/srv/old-data/ndis.cfg"},
    {"BlanksInsideTheDirectoryKept",
     {"-d", "/my net/x -dy"},
     false,
     true,
     "/my net/x -dy/ndis.cfg"},
    {"BlanksAtTheEndsDropped", {"-d\t/net\t"}, false, true, "/net/ndis.cfg"},
    {"OnlyBlanksTakeTheNextArgument", {"-d  ", "/net"}, false, true, "/net/ndis.cfg"},
    {"SwitchTakenAsTheDirectoryStillCounts", {"-d", "-NOBOOT"}, true, true, "-NOBOOT/ndis.cfg"},
    {"LastDirectoryWins", {"-d/one", "-d/two"}, false, true, "/two/ndis.cfg"},
    {"UnknownSwitchesIgnored", {"-x", "-q"}, false, false, "/app/ndis.cfg"},
};

INSTANTIATE_TEST_SUITE_P(StartUp, CommandLineTable, testing::ValuesIn(CommandLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ZelmarCase
{
    const char* name;
    std::optional<std::string> zelmar;
    const char* filePath;
};

void PrintTo(const ZelmarCase& row, std::ostream* stream)
{
    *stream << row.name << ": ";
    if (row.zelmar) {
        *stream << '"' << *row.zelmar << '"';
    } else {
        *stream << "unset";
    }
}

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
                         testing::Values(ZelmarCase{"TrailingSlash", "/net/", "/net/ndis.cfg"},
                                         ZelmarCase{"LastPartIsAFile", "/net", "/ndis.cfg"},
                                         ZelmarCase{"RelativeFile", "net", "ndis.cfg"},
                                         ZelmarCase{"Empty", "", "ndis.cfg"},
                                         ZelmarCase{"Unset", std::nullopt, "/app/ndis.cfg"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StartUp, DirectorySwitchIgnoresZelmar)
{
    Session session;
    ScanCommandLine({"-d/net"}, session);
    ApplyConfigurationPathRule(session, Executable, "/elsewhere/");
    EXPECT_EQ(session.Config.filePath, "/net/ndis.cfg");
}

TEST(StartUp, LongPathsAreKeptWholeAndInTheirCase)
{
    const std::string directory = "/Net/" + std::string(300, 'x') + "/";
    Session session;
    ScanCommandLine({"-d", directory}, session);
    ApplyConfigurationPathRule(session, Executable, nullptr);
    EXPECT_EQ(session.Config.filePath, directory + "ndis.cfg");
}

} // namespace
} // namespace ndis
