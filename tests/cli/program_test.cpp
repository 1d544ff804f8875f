// Runs the built program itself: exit status and standard streams as a shell sees them.
#include "cli/cli_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace ndis {
namespace {

int ExitStatus(const std::string& arguments)
{
    const std::string command = NDISCFG_BINARY_DIR "/bin/ndiscfg-cli " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ProgramTest = testing::CliTest;

TEST_F(ProgramTest, ExitStatusAsAShellSeesIt)
{
    const std::string file =
        WriteFile("ndis.cfg", "[System]\r\nIP = 10.0.0.1\r\n[Host A]\r\nIP = 10.0.0.2\r\n");
    const std::string missing = (directory / "missing.cfg").string();
    const std::string output = (directory / "out.cfg").string();
    EXPECT_EQ(ExitStatus("check " + file), 0);
    EXPECT_EQ(ExitStatus("format " + file + " > " + output), 0);
    EXPECT_EQ(ExitStatus("check " + output), 0);
    EXPECT_EQ(ExitStatus("check " + missing + " > /dev/null"), 2);
    EXPECT_EQ(ExitStatus("format " + missing + " 2> /dev/null"), 2);
    EXPECT_EQ(ExitStatus("format " + file + " > /dev/full 2> /dev/null"), 3);
    EXPECT_EQ(ExitStatus("--help > /dev/full"), 3);
    EXPECT_EQ(ExitStatus("--version > /dev/null"), 0);
    EXPECT_EQ(ExitStatus("2> /dev/null"), 64);
    EXPECT_EQ(ExitStatus("check 2> /dev/null"), 64);
}

} // namespace
} // namespace ndis
