// A save the user may not make: the offer to save with administrator rights, and what the
// window says of such a file before and after.
#include "app/main_dialog_fixture.h"
#include "helper/configuration_bytes.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace ndis {
namespace {

// The tests run as root, who may write anything; an ordinary user is one effective id away.
constexpr uid_t OrdinaryUser = 65534;

// Switches only the effective user id, and for one scope. The real id stays root's, which is what
// lets the destructor switch back; the tests can then read and prepare files as root again.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser() { EXPECT_EQ(seteuid(OrdinaryUser), 0); }
    ~AsOrdinaryUser() { EXPECT_EQ(seteuid(0), 0); }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
};

class AdminSaveTest : public MainDialogFixture
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running too, so without root these tests are
        // skipped and do not fail.
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root, to act as an ordinary user on root's file";
        }
        // Root's file in root's folder, which others may read but not write.
        ASSERT_EQ(chmod(QFile::encodeName(directory.path()).constData(), 0755), 0);
        path = WriteFile("ndis.cfg", ThreePartners);
        // Set outright, so the umask has no say. It lets the user load the file; what stops the
        // save is the folder's 0755, since a save puts a new file in the folder and does not write
        // into the old one.
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        fakes.adminSave.available = true;
        session.NoRestart = true;
    }

    void OpenAsOrdinaryUser()
    {
        // Ends with this function: the window stays open, but the process is root again when it
        // returns.
        const AsOrdinaryUser user;
        Open(path);
    }
    // Marks the configuration changed and clicks `button` as the ordinary user.
    void ClickAsOrdinaryUser(int button)
    {
        // Set before each click, so a flag found false afterwards was cleared by that save.
        session.Config.changed = true;
        // The click is handled before mouseClick returns, so the whole save, its questions
        // included, runs under the ordinary user's id.
        const AsOrdinaryUser user;
        QTest::mouseClick(window->control<QPushButton>(button), Qt::LeftButton);
    }
    QString FileText() const { return window->control<QLabel>(MainFilePath)->text(); }

    std::string path;
};

TEST_F(AdminSaveTest, YesSavesThroughTheHelperAsANormalSave)
{
    OpenAsOrdinaryUser();
    // Both answers are laid in before the click, which does not return until the questions are
    // dealt with.
    fakes.messages.Answer(MessageAnswer::Yes);
    fakes.adminSave.Answer({AdminSaveResult::Saved, "saved"});
    ClickAsOrdinaryUser(MainSave);

    // The question is the only message: a plain success through the helper adds none of its own.
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextAdminSaveQuestion});
    EXPECT_EQ(fakes.messages.shown[0].message.text,
              FormatString(TextAdminSaveQuestion, path.c_str()));
    EXPECT_EQ(fakes.messages.shown[0].defaultButton, MessageAnswer::No);
    ASSERT_EQ(fakes.adminSave.requests.size(), 1u);
    const FakeAdminSave::Request& request = fakes.adminSave.requests[0];
    EXPECT_EQ(request.path, path);
    // The fake wrote nothing, so noting the file now must give the same identity the window handed
    // over from its load.
    EXPECT_EQ(request.noted, NoteTarget(path));
    EXPECT_EQ(request.bytes, HelperBytes(session.Config));
    EXPECT_FALSE(session.Config.changed);
    EXPECT_EQ(window->control<QLabel>(MainChanged)->text(), QStringLiteral("NO"));
    EXPECT_TRUE(session.SavedAsDriverFile);
    EXPECT_EQ(ReadFile(path), ThreePartners) << "the fake saves nothing itself";
}

// Runs one window per case through the same click and compares the messages in order and whether
// the session counts as saved. For the lost ACL, the answer is Yes and the helper reports
// SavedAttributesLost: the question and then the warning are shown, changed becomes false and
// SavedAsDriverFile true. A refusal also shows two messages but leaves changed true.
TEST_F(AdminSaveTest, EveryOtherAnswerKeepsTheChanges)
{
    struct Case
    {
        const char* name;
        MessageAnswer answer;
        // Empty when the answer is No, as the helper then has nothing to report.
        std::optional<AdminSaveOutcome> outcome;
        std::vector<int> messages;
        bool saved;
    };
    for (const Case& c : {
             Case{"No", MessageAnswer::No, std::nullopt, {TextAdminSaveQuestion}, false},
             Case{"refused or dismissed authorisation",
                  MessageAnswer::Yes,
                  AdminSaveOutcome{AdminSaveResult::NotAuthorised, "Not authorized"},
                  {TextAdminSaveQuestion, TextAdminSaveNotAuthorised},
                  false},
             Case{"helper's refusal",
                  MessageAnswer::Yes,
                  AdminSaveOutcome{AdminSaveResult::Failed, "not saved: it was replaced"},
                  {TextAdminSaveQuestion, TextAdminSaveFailed},
                  false},
             Case{"saved, folder not synced",
                  MessageAnswer::Yes,
                  AdminSaveOutcome{AdminSaveResult::SavedNotDurable, "saved"},
                  {TextAdminSaveQuestion, TextSaveNotDurable},
                  true},
             Case{"saved without its ACL",
                  MessageAnswer::Yes,
                  AdminSaveOutcome{AdminSaveResult::SavedAttributesLost, "ACL"},
                  {TextAdminSaveQuestion, TextSaveAttributesNotKept},
                  true},
         }) {
        SCOPED_TRACE(c.name);
        // The fakes and the session outlive each window, so what an earlier case left in them must
        // go before the next one is judged.
        fakes.messages.shown.clear();
        session.SavedAsDriverFile = false;
        OpenAsOrdinaryUser();
        fakes.messages.Answer(c.answer);
        if (c.outcome) {
            fakes.adminSave.Answer(*c.outcome);
        }
        ClickAsOrdinaryUser(MainSave);
        EXPECT_EQ(fakes.messages.Ids(), c.messages);
        // ClickAsOrdinaryUser set the flag to true, so only the cases that saved may find it
        // false.
        EXPECT_EQ(session.Config.changed, !c.saved);
        EXPECT_EQ(session.SavedAsDriverFile, c.saved);
        EXPECT_EQ(ReadFile(path), ThreePartners);
        window.reset();
    }
}

// First Save As to the same path, answered No, which must leave the changes pending; then OK,
// answered Yes, which must save and also quit, once.
TEST_F(AdminSaveTest, SaveAsAndOkTakeTheSameRoute)
{
    OpenAsOrdinaryUser();
    fakes.files.Answer(path);
    fakes.messages.Answer(MessageAnswer::No);
    ClickAsOrdinaryUser(MainSaveAs);
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextAdminSaveQuestion});
    EXPECT_TRUE(session.Config.changed);

    // Cleared so that the next check sees only what OK shows, not the question from Save As.
    fakes.messages.shown.clear();
    fakes.messages.Answer(MessageAnswer::Yes);
    fakes.adminSave.Answer({AdminSaveResult::Saved, "saved"});
    ClickAsOrdinaryUser(ButtonOk);
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextAdminSaveQuestion});
    EXPECT_EQ(quits->count(), 1);
}

// Without the helper or pkexec the failure is the editor's own, naming the system's reason.
TEST_F(AdminSaveTest, WithoutTheHelperTheFailureSaysWhy)
{
    fakes.adminSave.available = false;
    OpenAsOrdinaryUser();
    ClickAsOrdinaryUser(MainSave);
    ASSERT_EQ(fakes.messages.Ids(), std::vector<int>{TextSaveCannotOpen});
    std::string text = FormatString(TextSaveCannotOpen, path.c_str());
    // Puts the system's reason on a line of its own after the first line of the message, ahead of
    // the line break already there.
    text.insert(text.find('\n'), "\nPermission denied");
    EXPECT_EQ(fakes.messages.shown[0].message.text, text);
    EXPECT_TRUE(session.Config.changed);
    EXPECT_TRUE(fakes.adminSave.requests.empty());
}

// Only what access rights forbid is offered: root's own failures are not.
TEST_F(AdminSaveTest, OtherFailuresOfferNothing)
{
    // Opened and clicked as root, so access rights cannot be the cause; the folder missing from
    // the new path is.
    Open(WriteFile("ndis.cfg", ThreePartners));
    session.Config.filePath = PathIn("no such folder/ndis.cfg");
    session.Config.changed = true;
    QTest::mouseClick(window->control<QPushButton>(MainSave), Qt::LeftButton);
    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextSaveCannotOpen});
    EXPECT_TRUE(fakes.adminSave.requests.empty());
}

// The same file is opened by both users, so the mark depends on who opens it and not on the file
// alone. The text is read once the process is root again and still shows what was found at
// opening.
TEST_F(AdminSaveTest, TheStatusLineSaysWhenTheFileIsReadOnly)
{
    const QString shown = QString::fromStdString(path);
    OpenAsOrdinaryUser();
    EXPECT_EQ(FileText(), QStringLiteral("(read-only) ") + shown);
    window.reset();

    Open(path);
    EXPECT_EQ(FileText(), shown);
}

} // namespace
} // namespace ndis
