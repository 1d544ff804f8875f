#include "cli/command_line.h"

#include "cli/cli_fixture.h"
#include "cli/exit_codes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

struct UsageCase
{
    const char* label;
    std::vector<std::string> arguments;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its label instead
// of the raw bytes of the struct.
void PrintTo(const UsageCase& testCase, std::ostream* stream)
{
    *stream << testCase.label;
}

class CommandLineUsage : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(CommandLineUsage, WrongUsageWritesOnlyToStandardErrorAndExits64)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(GetParam().arguments, out, err), ExitCode::Usage);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Usage: ndiscfg-cli"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsage,
    ::testing::Values(UsageCase{"NoArguments", {}}, UsageCase{"UnknownCommand", {"verify", "f"}},
                      UsageCase{"CommandCaseMatters", {"CHECK", "f"}},
                      UsageCase{"CheckWithoutFile", {"check"}},
                      UsageCase{"FormatWithTwoFiles", {"format", "a", "b"}},
                      UsageCase{"CheckWithUnknownOption", {"check", "f", "--bogus"}},
                      UsageCase{"ShowWithoutName", {"partner", "show", "f"}},
                      UsageCase{"HelpWithOperand", {"--help", "check"}},
                      UsageCase{"VersionWithOperand", {"--version", "x"}},
                      UsageCase{"UnknownOption", {"-x"}},
                      UsageCase{"ShortHelpWithOperand", {"-h", "check"}},
                      UsageCase{"EditWithoutName", {"partner", "set", "f"}},
                      UsageCase{"SubcommandAlone", {"partner"}}),
    [](const auto& testInfo) { return testInfo.param.label; });

TEST(CommandLine, VersionIsTheProjectVersion)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"--version"}, out, err), ExitCode::Clean);
    EXPECT_EQ(out.str(), "ndiscfg-cli " NDISCFG_PROJECT_VERSION "\n");
    EXPECT_EQ(err.str(), "");
}

TEST(CommandLine, HelpNamesEveryCommandAndExitStatus)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"--help"}, out, err), ExitCode::Clean);
    const std::string help = out.str();
    // The newline and two spaces tie a status to the start of its row, so the text for 4 cannot be
    // found in the row for 64.
    for (const char* text :
         {"check [--strict] [--json] FILE", "format FILE", "export FILE", "import FILE",
          "partner add FILE NAME", "profile delete FILE NAME", "local set FILE", "edit FILE",
          "\n  --ppp-password-file FILE|-", "\n  --dry-run", "\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ",
          "\n  4 ", "\n  64 "}) {
        EXPECT_NE(help.find(text), std::string::npos) << text << " missing in\n" << help;
    }
    EXPECT_EQ(err.str(), "");
}

TEST(CommandLine, ShortHelpIsTheHelp)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"-h"}, out, err), ExitCode::Clean);
    EXPECT_EQ(out.str(), HelpText());
}

TEST(CommandLine, HelpThatCannotBeWrittenIsNoSuccess)
{
    // With capacity 0 the buffer takes no byte, so the stream fails while the help is written.
    testing::FailingBuffer full(0);
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"--help"}, out, err), ExitCode::WriteFailed);
}

// A file name is an operand whatever it looks like; it never turns into an option.
class CommandLineFiles : public testing::CliTest
{
};

TEST_F(CommandLineFiles, OptionsStandBeforeOrAfterTheFile)
{
    const std::string file = WriteFile("ndis.cfg", "[Host A]\r\nIP = 10.0.0.1\r\nTelno = 1\r\n");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"check", "--json", file}, {"check", file, "--json"}}) {
        std::ostringstream out, err;
        RunCommandLine(words, out, err);
        EXPECT_EQ(out.str().front(), '[') << out.str();
        EXPECT_EQ(err.str(), "");
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"export", file, "--with-secrets"}, out, err), ExitCode::Problems);
    EXPECT_EQ(out.str().front(), '{');
}

TEST_F(CommandLineFiles, EditOptionsStandBeforeOrAfterFileAndName)
{
    const std::string file = WriteFile("ndis.cfg", "[Host A]\r\nIP = 10.0.0.1\r\nTelno = 1\r\n"
                                                   "[Host B]\r\nIP = 10.0.0.2\r\nTelno = 2\r\n");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"partner", "set", "--json", file, "A", "--eaz", "3"},
          {"partner", "set", file, "--eaz", "4", "A", "--json"},
          {"partner", "set", "--eaz=5", "--", file, "A", "--json"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(words, out, err), ExitCode::Clean) << err.str();
        EXPECT_EQ(out.str().substr(0, 16), "{\"changed\":true,") << out.str();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"partner", "set", file, "A", "--bogus", "x"}, out, err),
              ExitCode::Usage);
    EXPECT_NE(err.str().find("unknown option '--bogus'"), std::string::npos) << err.str();
}

// Options may stand anywhere after the command words; after "--" every word is an operand.
TEST(CommandLine, FileOperandIsTakenAsGivenAfterTheOptionsEnd)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"check", "--json", "--", "--help"}, out, err), ExitCode::CannotOpen);
    EXPECT_NE(out.str().find("--help"), std::string::npos);
}

} // namespace
} // namespace ndis
