#include "resources/string_ids.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace ndis {
namespace {

// The script rules other tests rely on: a box with only OK answers itself, a box with a choice
// takes the next queued answer, and every answer left over or missing fails the check.
TEST(Fakes, PlayTheScriptAndReportWhatWasLeftOrMissing)
{
    FakePlatform fakes;
    fakes.messages.Answer(MessageAnswer::Yes);
    fakes.files.Answer("/x/ndis.cfg");
    fakes.restart.Answer(true);
    EXPECT_EQ(fakes.messages.Show(Inform({TextNoPartnerName, "a"}), nullptr), MessageAnswer::Ok);
    EXPECT_EQ(fakes.messages.Show(AskYesNo({TextDeletePartnerQuestion, "b"}), nullptr),
              MessageAnswer::Yes);
    EXPECT_EQ(fakes.files.Choose(FileChoice::Save, "/x/old.cfg", nullptr), "/x/ndis.cfg");
    EXPECT_TRUE(fakes.restart.RequestRestart());
    EXPECT_EQ(fakes.messages.Ids(),
              (std::vector<int>{TextNoPartnerName, TextDeletePartnerQuestion}));
    EXPECT_TRUE(fakes.AllAnswersUsed());

    EXPECT_EQ(fakes.messages.Show(AskYesNoCancel({TextSaveQuestion, "c"}), nullptr),
              MessageAnswer::Cancel);
    EXPECT_FALSE(fakes.AllAnswersUsed()) << "an unanswered question must fail the check";

    FakePlatform leftOver;
    leftOver.restart.Answer(false);
    EXPECT_FALSE(leftOver.AllAnswersUsed()) << "an unused answer must fail the check";
}

} // namespace
} // namespace ndis
