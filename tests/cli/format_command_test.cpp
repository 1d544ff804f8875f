/*
 * Checks what RunFormat writes to its two streams and which exit code it returns. The expected
 * output is not spelled out: the fixture loads the same file, writes it into a string and compares
 * the bytes, so the tests hold whatever layout the writer uses. Warnings and errors must land on
 * the error stream alone. The parameterised part swaps the output for a buffer that fails at a
 * chosen point.
 */
#include "cli/read/format_command.h"

#include "cli/cli_fixture.h"
#include "config/cp1252.h"
#include "config/queries.h"
#include "config/writer.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ndis {
namespace {

// The comment, the bare LF line ends and the CP1252 byte for ü are there so that formatting has
// something to drop, to change and to leave alone.
constexpr const char* SmallFile = "; a comment the editor does not keep\n"
                                  "[System]\nNumChannel = 2\nIP = 192.168.1.1\n"
                                  "[Host M\xfcnchen]\nIP = 10.0.0.1\nTelno = 0891234\n";

class FormatCommand : public testing::CliTest
{
protected:
    // The bytes the editor's save writes for the file.
    static std::string SavedBytes(const std::string& path)
    {
        // The load takes its path from config.filePath, so that is set first.
        Configuration config;
        config.filePath = path;
        LoadConfiguration(config);
        StringSink sink;
        EXPECT_TRUE(WriteConfiguration(config, sink));
        return sink.Text();
    }

    std::ostringstream out, err;
};

TEST_F(FormatCommand, WritesExactlyTheSavedBytes)
{
    const std::string path = WriteFile("ndis.cfg", SmallFile);
    EXPECT_EQ(RunFormat({path}, noInput, out, err), ExitCode::Clean);
    EXPECT_EQ(out.str(), SavedBytes(path));
    // The name keeps its single CP1252 byte and is not turned into UTF-8, while the LF after the
    // header has become CRLF.
    EXPECT_NE(out.str().find("[Host M\xfcnchen]\r\n"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(FormatCommand, WarningsGoToStandardErrorAndTheOutputIsStillWritten)
{
    // The added line falls into the last section, the partner's, where its value gives a warning
    // but does not stop the save.
    const std::string path = WriteFile("ndis.cfg", std::string(SmallFile) + "CallBack = later\n");
    EXPECT_EQ(RunFormat({path}, noInput, out, err), ExitCode::Problems);
    EXPECT_EQ(out.str(), SavedBytes(path));

    // The report is held in CP1252, but standard error gets UTF-8, hence the conversion before
    // comparing.
    Configuration config;
    config.filePath = path;
    EXPECT_EQ(err.str(), Cp1252ToUtf8(LoadConfiguration(config).report.text));
}

TEST_F(FormatCommand, FileThatCannotBeOpenedWritesNothing)
{
    const std::string path = (directory / "missing.cfg").string();
    EXPECT_EQ(RunFormat({path}, noInput, out, err), ExitCode::CannotOpen);
    EXPECT_EQ(out.str(), "");
    // The editor's report, then the system's reason.
    EXPECT_EQ(err.str(), FormatString(TextCannotOpen, path.c_str()) + "\nndiscfg-cli: " + path +
                             ": No such file or directory\n");
}

struct FailureCase
{
    // Also becomes the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* label;
    std::size_t acceptedBytes;
    bool syncFails;
};

void PrintTo(const FailureCase& testCase, std::ostream* stream)
{
    *stream << testCase.label;
}

class FormatToFailingOutput : public FormatCommand,
                              public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FormatToFailingOutput, Exits3)
{
    const std::string path = WriteFile("ndis.cfg", SmallFile);
    testing::FailingBuffer target(GetParam().acceptedBytes, GetParam().syncFails);
    std::ostream failing(&target);
    EXPECT_EQ(RunFormat({path}, noInput, failing, err), ExitCode::WriteFailed);
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
}

// Room for 0 bytes fails at once and 100 fails midway. 1 << 20 (1048576) is more than the small
// file needs, so each write succeeds and only the sync reports the error.
INSTANTIATE_TEST_SUITE_P(Cases, FormatToFailingOutput,
                         ::testing::Values(FailureCase{"FullFromTheStart", 0, false},
                                           FailureCase{"FullPartWay", 100, false},
                                           FailureCase{"OnlyTheFlushFails", 1 << 20, true}),
                         [](const auto& testInfo) { return testInfo.param.label; });

} // namespace
} // namespace ndis
