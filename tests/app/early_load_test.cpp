/*
 * Compares a configuration read ahead by EarlyLoad with one loaded directly. Begin names the file,
 * and Take hands over the result once, provided it is asked for the same path. Two configurations
 * count as equal when the writer makes the same text of both. The last test also creates and
 * releases records of its own between Begin and Take.
 */
#include "app/early_load.h"

#include "config/writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Gives the text a save would write, which compares two configurations whole without going through
// their records field by field.
std::string Written(Configuration& config)
{
    StringSink sink;
    EXPECT_TRUE(WriteConfiguration(config, sink));
    return sink.Text();
}

class EarlyLoadTest : public testing::Test
{
protected:
    // Binary mode keeps the content byte for byte. The stream is a temporary and closes at the end
    // of its statement, so the file is complete before the path is returned.
    std::string WriteFile(const std::string& name, const std::string& content)
    {
        const std::string path = directory.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    QTemporaryDir directory;
};

TEST_F(EarlyLoadTest, TakesWhatALoadOfThatPathGives)
{
    const std::string clean =
        WriteFile("ndis.cfg", "[System]\r\nX.121address = 1\r\n[Host B]\r\nIP = 10.0.0.2\r\n"
                              "[Host a]\r\nIP = 10.0.0.1\r\nIncomingTelno = 123\r\n");
    const std::string warned = WriteFile("warned.cfg", "[System]\r\nMTU = x\r\n[Host A]\r\n");
    const std::string missing = directory.filePath("missing.cfg").toStdString();
    // The file with a bad MTU and the one that does not exist are there because the reports have
    // to agree as well, not just the records.
    for (const std::string& path : {clean, warned, missing}) {
        SCOPED_TRACE(path);
        Configuration direct;
        direct.filePath = path;
        const LoadResult expected = LoadConfiguration(direct);

        EarlyLoad early;
        early.Begin(path);
        std::optional<LoadedFile> taken = early.Take(path);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->result.report, expected.report);
        EXPECT_EQ(taken->config.filePath, path);
        EXPECT_EQ(taken->config.hosts.size(), direct.hosts.size());
        EXPECT_EQ(Written(taken->config), Written(direct));
        // Nothing has touched the file since Begin, so an identity noted now must equal the one
        // noted with the reading.
        EXPECT_EQ(taken->identity, NoteTarget(path));
        EXPECT_FALSE(early.Take(path)); // taken once
    }
}

TEST_F(EarlyLoadTest, AnotherPathOrNoBeginningGivesNothing)
{
    const std::string path = WriteFile("ndis.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\n");
    EarlyLoad early;
    early.Begin(path);
    EXPECT_FALSE(early.Take(path + ".other"));
    EXPECT_FALSE(early.Take(path)); // the reading was used up, not kept for later

    EarlyLoad neverBegun;
    EXPECT_FALSE(neverBegun.Take(path));

    // Ending before the reading is taken waits for it.
    EarlyLoad untaken;
    untaken.Begin(path);
}

// The start makes, copies and releases records of its own (the session, the window's defaults)
// while the file is read; under the thread sanitizer this shows that neither disturbs the other.
TEST_F(EarlyLoadTest, ReadingWhileTheStartMakesAndReleasesRecords)
{
    std::string file = "[System]\r\nX.121address = 26245\r\nPPPid = hq\r\n";
    for (int host = 0; host < 3000; ++host) {
        file += "[Host Partner " + std::to_string(host) + "]\r\nIP = 10.0." +
                std::to_string(host / 250) + "." + std::to_string(host % 250 + 1) +
                "\r\nTelno = 030" + std::to_string(host) +
                "\r\nProtocol = " + (host % 2 ? "PPP" : "X.75") + "\r\nPPPid = user" +
                std::to_string(host) + "\r\n";
    }
    const std::string path = WriteFile("ndis.cfg", file);
    Configuration direct;
    direct.filePath = path;
    // The generated file has to load without a complaint, or the comparison at the end would say
    // little.
    ASSERT_TRUE(LoadConfiguration(direct).Clean());

    EarlyLoad early;
    early.Begin(path);
    for (int round = 0; round < 200; ++round) {
        Configuration own;
        for (int host = 0; host < 20; ++host) {
            HostRecord& added = own.hosts.emplace_back();
            InitHostRecord(added);
            added.name = "Own " + std::to_string(host);
            NewPhoneNumber(added.phoneNumbers)->number = "0301234";
        }
        // The copy is released at the end of the round, after own has lost its records through
        // DeleteHost and ClearConfiguration.
        const Configuration copy = own;
        DeleteHost(own, &own.hosts.front());
        ClearConfiguration(own);
    }
    std::optional<LoadedFile> taken = early.Take(path);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->result.Clean());
    EXPECT_EQ(Written(taken->config), Written(direct));
}

} // namespace
} // namespace ndis
