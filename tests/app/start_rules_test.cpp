/*
 * Tests how the start-up rules choose the configuration file from the arguments, the executable's
 * path and the value of $ZELMAR. ReadCommandLine turns the split arguments into a CommandLine, and
 * ConfigurationPath combines that with a program path and the variable, where a null pointer means
 * unset. The tables use made-up paths. The fixture puts StartProgramPath in front and needs real
 * directories and a link on disk, because there the outcome depends on which folder a path leads
 * to.
 */
#include "app/start_rules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ndis {
namespace {

constexpr const char* Executable = "/app/ndiscfg";

struct CommandLineCase
{
    const char* name;
    std::vector<std::string> arguments; // as a shell splits them
    bool noRestart;
    // True as soon as -d appears, even with no directory after it: {"-d"} alone expects true and
    // the relative path ndis.cfg, not the file beside the executable.
    bool configDirGiven;
    const char* filePath;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. The quotes make empty arguments and outer blanks visible in a failure message.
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
    const CommandLine commandLine = ReadCommandLine(row.arguments);
    EXPECT_EQ(commandLine.noRestart, row.noRestart);
    EXPECT_EQ(commandLine.configDirGiven, row.configDirGiven);
    EXPECT_EQ(ConfigurationPath(commandLine, Executable, nullptr), row.filePath);
}

// The switch matches as a prefix without regard to case: -NOBOOTX counts, -NOBOO does not, and
// -NOBOOTd/net sets the switch and the directory at once. An argument used up as the directory is
// still read as a switch, so {"-d", "-NOBOOT"} expects true, true and -NOBOOT/ndis.cfg. A -d
// before or after a file name overrides it.
const CommandLineCase CommandLineCases[] = {
    {"Empty", {}, false, false, "/app/ndis.cfg"},
    {"NoBoot", {"-NOBOOT"}, true, false, "/app/ndis.cfg"},
    {"NoBootInLowerCase", {"-noboot"}, true, false, "/app/ndis.cfg"},
    {"SlashIsNoSwitchButAFile", {"/NOBOOT"}, false, false, "/NOBOOT"},
    {"NoBootWithATail", {"-NOBOOTX"}, true, false, "/app/ndis.cfg"},
    {"NoBootCutShort", {"-NOBOO"}, false, false, "/app/ndis.cfg"},
    {"DirectoryJoined", {"-d/net"}, false, true, "/net/ndis.cfg"},
    {"DirectoryInTheNextArgument", {"-d", "/net/"}, false, true, "/net/ndis.cfg"},
    {"DirectoryInUpperCaseThenNoBoot", {"-D/net", "-NOBOOT"}, true, true, "/net/ndis.cfg"},
    {"DirectoryRightAfterNoBoot", {"-NOBOOTd/net"}, true, true, "/net/ndis.cfg"},
    {"DirectorySwitchAlone", {"-d"}, false, true, "ndis.cfg"},
    {"WordAfterAJoinedDirectoryIsNoFile", {"-d/my", "net"}, false, true, "/my/ndis.cfg"},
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
    {"FileIsLoadedAsGiven", {"../my.cfg"}, false, false, "../my.cfg"},
    {"FileBetweenSwitches", {"-NOBOOT", "/srv/My File.CFG", "-x"}, true, false, "/srv/My File.CFG"},
    {"FileAfterADirectoryIsNone", {"-d", "/net", "/srv/my.cfg"}, false, true, "/net/ndis.cfg"},
    {"FileBeforeADirectoryIsNone", {"/srv/my.cfg", "-d/net"}, false, true, "/net/ndis.cfg"},
    {"FileBesideAnEmptyDirectoryIsNone", {"-d", "", "/srv/my.cfg"}, false, true, "ndis.cfg"},
    {"DirectoryAfterABareDIsNoFile", {"-d", "/net/my.cfg"}, false, true, "/net/my.cfg/ndis.cfg"},
    {"DirectoryAfterBlanksIsNoFile", {"-d ", "/net"}, false, true, "/net/ndis.cfg"},
    {"LastFileWins", {"one.cfg", "two.cfg"}, false, false, "two.cfg"},
    {"EmptyArgumentNamesNoFile", {""}, false, false, "/app/ndis.cfg"},
};

INSTANTIATE_TEST_SUITE_P(StartUp, CommandLineTable, testing::ValuesIn(CommandLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ZelmarCase
{
    const char* name;
    // Keeps unset apart from set but empty: the empty value expects the relative path ndis.cfg,
    // the unset one falls back to /app/ndis.cfg.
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
    EXPECT_EQ(
        ConfigurationPath({}, Executable, GetParam().zelmar ? GetParam().zelmar->c_str() : nullptr),
        GetParam().filePath);
}

// Whatever follows the last slash counts as a file name and is replaced: /net/ keeps its folder,
// /net becomes /ndis.cfg, and net without a slash leaves just ndis.cfg.
INSTANTIATE_TEST_SUITE_P(StartUp, ZelmarTable,
                         testing::Values(ZelmarCase{"TrailingSlash", "/net/", "/net/ndis.cfg"},
                                         ZelmarCase{"LastPartIsAFile", "/net", "/ndis.cfg"},
                                         ZelmarCase{"RelativeFile", "net", "ndis.cfg"},
                                         ZelmarCase{"Empty", "", "ndis.cfg"},
                                         ZelmarCase{"Unset", std::nullopt, "/app/ndis.cfg"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StartUp, DirectorySwitchAndFileIgnoreZelmar)
{
    for (const auto& [arguments, filePath] :
         {std::pair<std::vector<std::string>, std::string>{{"-d/net"}, "/net/ndis.cfg"},
          {{"/srv/my.cfg"}, "/srv/my.cfg"}}) {
        // Had the variable won, both results would be /elsewhere/ndis.cfg.
        EXPECT_EQ(ConfigurationPath(ReadCommandLine(arguments), Executable, "/elsewhere/"),
                  filePath);
    }
}

// The program's own directory of the path rule: the executable's folder in the build tree,
// the driver's configuration directory once installed anywhere else.
class StartProgramPathTest : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running. The link gives the one build/bin
    // folder a second spelling, link/bin.
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        root = scratch.path().toStdString();
        std::filesystem::create_directories(root + "/build/bin");
        std::filesystem::create_directories(root + "/prefix/bin");
        std::filesystem::create_directory_symlink(root + "/build", root + "/link");
    }

    // Runs both rules in sequence, without arguments. The driver's directory is passed without a
    // closing slash; StartProgramPath has to supply one, or ConfigurationPath would take ndis for
    // the file name and give /etc/ndis.cfg.
    std::string StartPath(const std::string& executable, const std::string& buildBin,
                          const char* zelmar = nullptr) const
    {
        return ConfigurationPath({}, StartProgramPath(executable, buildBin, "/etc/ndis"), zelmar);
    }

    QTemporaryDir scratch;
    std::string root;
};

TEST_F(StartProgramPathTest, BuildTreeKeepsItsFolderAndAnInstallTakesTheDriverDirectory)
{
    const std::string buildBin = root + "/build/bin";
    struct Case
    {
        const char* name;
        std::string executable;
        std::string buildBin;
        std::string filePath;
    };
    // The two folders are compared as places on disk, not as text, but the result keeps the
    // executable's spelling: link/bin/ndiscfg gives link/bin/ndis.cfg. Only the bin folder itself
    // counts, so an executable one level up takes /etc/ndis, as does one with an empty path.
    for (const Case& c : {
             Case{"build tree", buildBin + "/ndiscfg", buildBin, buildBin + "/ndis.cfg"},
             Case{"build tree reached through a link", root + "/link/bin/ndiscfg", buildBin,
                  root + "/link/bin/ndis.cfg"},
             Case{"build tree named through a link", buildBin + "/ndiscfg", root + "/link/bin/",
                  buildBin + "/ndis.cfg"},
             Case{"installed in a prefix", root + "/prefix/bin/ndiscfg", buildBin,
                  "/etc/ndis/ndis.cfg"},
             Case{"installed in the build's parent", root + "/build/ndiscfg", buildBin,
                  "/etc/ndis/ndis.cfg"},
             Case{"build tree gone", root + "/prefix/bin/ndiscfg", root + "/gone/bin",
                  "/etc/ndis/ndis.cfg"},
             Case{"executable unknown", "", buildBin, "/etc/ndis/ndis.cfg"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPath(c.executable, c.buildBin), c.filePath);
    }
    // A closing slash already present is not doubled.
    EXPECT_EQ(StartProgramPath("/usr/bin/ndiscfg", buildBin, "/srv/ndis/"), "/srv/ndis/");
    // $ZELMAR still comes first.
    EXPECT_EQ(StartPath(root + "/prefix/bin/ndiscfg", buildBin, "/net/"), "/net/ndis.cfg");
}

TEST(StartUp, LongPathsAreKeptWholeAndInTheirCase)
{
    // The capital N must survive although switches are matched without regard to case, and 300
    // letters would show a cut by a 256-byte buffer.
    const std::string directory = "/Net/" + std::string(300, 'x') + "/";
    EXPECT_EQ(ConfigurationPath(ReadCommandLine({"-d", directory}), Executable, nullptr),
              directory + "ndis.cfg");
}

} // namespace
} // namespace ndis
