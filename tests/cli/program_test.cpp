// Runs the built program itself: exit status and standard streams as a shell sees them.
#include "cli/cli_fixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ndis {
namespace {

int ShellStatus(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ExitStatus(const std::string& arguments)
{
    return ShellStatus(NDISCFG_BINARY_DIR "/bin/ndiscfg-cli " + arguments);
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

// Edits as a shell sees them: refused, done, and a save that fails (a file-size limit) and keeps
// the old file, with a message and no scratch file left.
TEST_F(ProgramTest, EditExitStatusAsAShellSeesIt)
{
    const std::string example = NDISCFG_SOURCE_DIR "/examples/ndis.cfg";
    const std::string file = (directory / "ndis.cfg").string();
    std::filesystem::copy_file(example, file);
    EXPECT_EQ(ExitStatus("partner set " + file + " K\xc3\xb6ln --ip 0.0.0.1 2> /dev/null"), 4);
    EXPECT_EQ(ExitStatus("partner set " + file + " K\xc3\xb6ln --eaz 7 > /dev/null"), 0);
    const std::string before = testing::ReadBytes(file);
    const std::string messages = (directory / "messages").string();
    EXPECT_EQ(ShellStatus("sh -c 'ulimit -f 1; exec " NDISCFG_BINARY_DIR
                          "/bin/ndiscfg-cli partner set " +
                          file + " K\xc3\xb6ln --eaz 8' 2> " + messages),
              3);
    EXPECT_NE(testing::ReadBytes(messages).find("File too large; the file is kept as it was"),
              std::string::npos)
        << testing::ReadBytes(messages);
    std::filesystem::remove(messages);
    EXPECT_EQ(testing::ReadBytes(file), before);
    const auto entries = std::distance(std::filesystem::directory_iterator(directory), {});
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ExitStatus("partner set " + file + " --json 2> /dev/null"), 64);
}

// Exit status 3 says the file is as it was; an answer lost after the save must not say that.
TEST_F(ProgramTest, AnswerLostAfterASaveHasAStatusOfItsOwn)
{
    const std::string file = (directory / "ndis.cfg").string();
    std::filesystem::copy_file(NDISCFG_SOURCE_DIR "/examples/ndis.cfg", file);
    const std::string messages = (directory / "messages").string();
    const std::string edit = "partner set " + file + " K\xc3\xb6ln --eaz 5 --json > /dev/full 2> ";
    EXPECT_EQ(ExitStatus(edit + messages), 5);
    EXPECT_NE(testing::ReadBytes(messages).find("cannot write the answer; " + file + " was saved"),
              std::string::npos)
        << testing::ReadBytes(messages);
    EXPECT_NE(testing::ReadBytes(file).find("LocalTelno                = 5"), std::string::npos);
    // Nothing left to change: nothing saved, and the file is as it was.
    EXPECT_EQ(ExitStatus(edit + messages), 3);
    EXPECT_NE(testing::ReadBytes(messages).find(file + " is kept as it was"), std::string::npos);
}

} // namespace
} // namespace ndis
