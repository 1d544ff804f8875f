// What a dry run says and --diff shows of an edit: the records it changes, a line each, and the
// saved sections before and after.
#include "cli/cli_fixture.h"
#include "cli/command_line.h"
#include "cli/edit/record_changes.h"
#include "cli/edit/record_edits.h"
#include "cli/edit/saved_diff.h"
#include "config/queries.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace ndis {
namespace {

// Checks the two texts that describe an edit: a unified diff of whole sections, and one line per
// changed record. The first tests hand plain strings to SavedSectionsDiff. The RecordChanges
// fixture loads a file, edits the configuration in memory and compares it with a snapshot taken
// beforehand, and its last test runs whole command lines against a file on disk. Names stand in
// the file as single bytes and come out as UTF-8, and a password shows only as a mask or as the
// word changed.
TEST(SavedSectionsDiff, ShowsOnlyTheSectionsThatDifferEachWholeWithItsLines)
{
    const std::string before = "[System]\r\nNumChannel = 2\r\n"
                               "[Host A]\r\nIP = 10.0.0.1\r\nTelNo = 1\r\n"
                               "[Host B]\r\nIP = 10.0.0.2\r\n"
                               "[Host C]\r\nIP = 10.0.0.3\r\n";
    const std::string after = "[System]\r\nNumChannel = 2\r\n"
                              "[Host A]\r\nIP = 10.0.0.9\r\nTelNo = 1\r\n"
                              "[Host C]\r\nIP = 10.0.0.3\r\n"
                              "[Host D]\r\nIP = 10.0.0.4\r\n";
    EXPECT_EQ(SavedSectionsDiff(before, after, "ndis.cfg"),
              "--- ndis.cfg\n+++ ndis.cfg\n"
              "@@ -3,3 +3,3 @@\n [Host A]\n-IP = 10.0.0.1\n+IP = 10.0.0.9\n TelNo = 1\n"
              "@@ -6,2 +5,0 @@\n-[Host B]\n-IP = 10.0.0.2\n"
              "@@ -9,0 +8,2 @@\n+[Host D]\n+IP = 10.0.0.4\n");
    // Equal texts give an empty string, without even the two file header lines.
    EXPECT_EQ(SavedSectionsDiff(before, before, "ndis.cfg"), "");
}

TEST(SavedSectionsDiff, MasksEveryPasswordAndMarksTheOneThatChanged)
{
    const std::string before = "[Host K\xf6ln]\r\nPPPid = k\r\nPPPpasswd = old\r\n"
                               "[Host Bonn]\r\nPPPpasswd = same\r\nIP = 10.0.0.1\r\n";
    const std::string after = "[Host K\xf6ln]\r\nPPPid = k\r\nPPPpasswd = new\r\n"
                              "[Host Bonn]\r\nPPPpasswd = same\r\nIP = 10.0.0.2\r\n";
    const std::string diff = SavedSectionsDiff(before, after, "ndis.cfg");
    // Both masks look alike, so the (changed) mark is what tells the reader that the password
    // differs. Bonn's password is the same on both sides and stays an unmarked context line.
    EXPECT_EQ(diff, "--- ndis.cfg\n+++ ndis.cfg\n"
                    "@@ -1,3 +1,3 @@\n [Host K\xc3\xb6ln]\n PPPid = k\n"
                    "-PPPpasswd = ******** (changed)\n+PPPpasswd = ******** (changed)\n"
                    "@@ -4,3 +4,3 @@\n [Host Bonn]\n PPPpasswd = ********\n"
                    "-IP = 10.0.0.1\n+IP = 10.0.0.2\n");
    for (const char* secret : {"old", "new", "same"}) {
        EXPECT_EQ(diff.find(std::string("= ") + secret), std::string::npos) << secret;
    }
}

class RecordChanges : public testing::CliTest
{
protected:
    // Returns the change lines for one edit of the given file text. The input stands in for
    // standard input, which an option value of "-" reads. The edited configuration is compared in
    // memory and not saved here.
    std::vector<std::string> After(const std::string& file,
                                   const std::function<void(RecordEdits&)>& edit,
                                   const std::string& input = "")
    {
        Configuration config;
        config.filePath = WriteFile("ndis.cfg", file);
        LoadConfiguration(config);
        // Must be taken after loading and before the edit, because Changes compares the
        // configuration with what this holds.
        const RecordSnapshot snapshot(config);
        std::istringstream in(input);
        EditJournal journal(config, std::nullopt);
        RecordEdits edits(config, journal, in);
        edit(edits);
        return snapshot.Changes(config);
    }
};

constexpr const char* Office = "[System]\r\nNumChannel = 2\r\nPPPid = me\r\n"
                               "[Profile Fast]\r\nMaxFail = 3\r\n"
                               "[Host K\xf6ln]\r\nIP = 10.0.0.2\r\nProtocol = PPP\r\n"
                               "PPPid = k\r\nPPPpasswd = old\r\nPAP = Yes\r\nTelno = 0221\r\n"
                               "[Host Bonn]\r\nIP = 10.0.0.3\r\nTelno = 0228\r\n";

TEST_F(RecordChanges, SayALineARecordWhatChangesAndHideThePassword)
{
    const auto lines = After(
        Office,
        [](RecordEdits& edits) {
            EXPECT_FALSE(edits.PartnerSet("K\xc3\xb6ln",
                                          std::vector<OptionView>{{"ip", "10.0.0.1"},
                                                                  {"ppp_password_file", "-"},
                                                                  {"add_number", "out:0222"}}));
            EXPECT_FALSE(edits.PartnerDelete("Bonn"));
            EXPECT_FALSE(edits.ProfileAdd("Night", std::vector<OptionView>{}));
            EXPECT_FALSE(edits.LocalSet(std::vector<OptionView>{{"ppp_id", "you"}}));
        },
        "new\n");
    // The lines come in the order local settings, profile, partners, not in the order of the calls
    // above, which began with the partners. Adding a number shows the whole list on both sides, so
    // 0221 becomes 0221, out:0222.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         // The dialog's OK gives the address its default, and so does the edit.
                         "would change the local settings: ppp-id me \u2192 you, "
                         "mac (none) \u2192 020000000001",
                         "would add profile Night",
                         "would change partner K\xc3\xb6ln: ip 10.0.0.2 \u2192 10.0.0.1, "
                         "ppp-password changed, number 0221 \u2192 0221, out:0222",
                         "would delete partner Bonn",
                     }));
}

TEST_F(RecordChanges, DryRunSaysWhatWouldChangeAndDiffShowsItWithTheFileUntouched)
{
    const std::string path = WriteFile("ndis.cfg", std::string(Office) + "[Host Zwei]\r\n"
                                                                         "IP = 10.0.0.4\r\n"
                                                                         "Telno = 2\r\n");
    const testing::FileStamp stamp = testing::StampOf(path);
    // Hands back standard output alone. The exit code and error text are dropped, so a refused
    // command shows up as a mismatch in the expected output.
    const auto run = [&](std::vector<std::string> words) {
        std::istringstream in("Geheim\n");
        std::ostringstream out, err;
        RunCommandLine(words, in, out, err);
        return out.str();
    };
    EXPECT_EQ(run({"partner", "set", path, "Bonn", "--ip", "10.0.0.9", "--dry-run"}),
              "would change partner Bonn: ip 10.0.0.3 \u2192 10.0.0.9\n");
    EXPECT_EQ(run({"partner", "set", path, "Bonn", "--ip", "10.0.0.3", "--dry-run"}),
              "would change nothing\n");
    const std::string diff = run(
        {"partner", "set", path, "K\xc3\xb6ln", "--ppp-password-file", "-", "--dry-run", "--diff"});
    EXPECT_NE(diff.find("would change partner K\xc3\xb6ln: ppp-password changed\n--- "),
              std::string::npos)
        << diff;
    // The keys are padded to a column on both sides, though the file written above has single
    // spaces. The old side is therefore not the file's raw text, and spacing alone does not make a
    // section differ.
    EXPECT_NE(diff.find("\n-PPPpasswd                 = ******** (changed)\n"
                        "+PPPpasswd                 = ******** (changed)\n"),
              std::string::npos)
        << diff;
    EXPECT_EQ(diff.find("Geheim"), std::string::npos);
    EXPECT_EQ(diff.find("[Host Bonn]"), std::string::npos); // untouched sections stay out
    // Has to come before the delete below, which runs without --dry-run and rewrites the file.
    EXPECT_TRUE(testing::SameStamp(testing::StampOf(path), stamp));

    // With --json the diff is a member of the answer; a real save shows what it saved.
    const nlohmann::json answer =
        nlohmann::json::parse(run({"partner", "delete", path, "Zwei", "--diff", "--json"}));
    EXPECT_EQ(answer["changed"], true);
    EXPECT_NE(answer["diff"].get<std::string>().find("\n-[Host Zwei]\n"), std::string::npos);
    EXPECT_EQ(testing::ReadBytes(path).find("Zwei"), std::string::npos);
}

} // namespace
} // namespace ndis
