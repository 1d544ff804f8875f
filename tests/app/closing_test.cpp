/*
 * Leaves the main window by OK, Cancel, Esc and the close command and checks whether the program
 * ends or the window stays. Answers to message boxes and to the system restart are queued in the
 * fakes before the click that needs them, while the restart dialog is a real one, pressed by an
 * action set up beforehand. That dialog follows an earlier save as the driver's file, so the tests
 * that need such a save share one helper for it.
 */
#include "app/main_dialog_fixture.h"
#include "gui/dialog_builder.h"
#include "resources/help_topics.h"
#include "resources/main_template.h"
#include "resources/restart_template.h"
#include "resources/string_ids.h"
#include "support/modal_action.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace ndis {
namespace {

class ClosingTest : public MainDialogFixture
{
protected:
    // Opens the example, saves it as the driver's file and marks it changed again.
    void OpenAfterDriverFileSave()
    {
        Open(WriteFile("NDIS.CFG", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\n"));
        // Set by hand in place of an edit, so that the save has a change to write.
        session.Config.changed = true;
        QTest::mouseClick(window->control<QPushButton>(MainSave), Qt::LeftButton);
        ASSERT_TRUE(session.SavedAsDriverFile);
        // With a new change pending, leaving asks the save question too; a test that does not want
        // the question clears the flag again.
        session.Config.changed = true;
    }

    void ClickOk() { QTest::mouseClick(window->control<QPushButton>(ButtonOk), Qt::LeftButton); }
    void ClickCancel()
    {
        QTest::mouseClick(window->control<QPushButton>(ButtonCancel), Qt::LeftButton);
    }

    // Not simply the opposite of StillOpen: a window hidden without a quit, or a second quit,
    // fails both. Tests where the outcome varies therefore check the two.
    bool Ended() const { return quits->count() == 1 && !window->isVisible(); }
    bool StillOpen() const { return quits->count() == 0 && window->isVisible(); }
};

// Presses a button of the restart dialog once it is open.
class RestartAnswer
{
public:
    // Has to exist before the click that opens the dialog, because a modal dialog can keep that
    // click from returning until it is answered.
    explicit RestartAnswer(int buttonId)
        : action([buttonId](QWidget& dialog) {
              auto* button = dialog.findChild<QPushButton*>(ControlName(buttonId));
              ASSERT_NE(button, nullptr);
              button->click();
          })
    {
    }
    bool Done() const { return action.Done(); }

private:
    ModalAction action;
};

TEST_F(ClosingTest, OkAndCancelWithoutARestartEndTheProgramAndCleanUp)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The fake outlives each window, so the Close request of the OK pass would otherwise still
        // be counted in the Cancel pass.
        fakes.help.requests.clear();
        Open(WriteFile("ndis.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\n"));
        ok ? ClickOk() : ClickCancel();

        EXPECT_TRUE(Ended());
        EXPECT_EQ(quits->at(0).at(0).toInt(), 0);
        const std::vector<FakeHelp::Request> helpClosed{{FakeHelp::Kind::Close, 0}};
        EXPECT_EQ(fakes.help.requests, helpClosed);
        EXPECT_TRUE(session.Config.hosts.empty());
        EXPECT_EQ(session.CurrentHost, nullptr);
        EXPECT_TRUE(session.LogoBitmap.isNull());
        EXPECT_TRUE(session.AboutBitmap.isNull());

        // Destroying the window after it has ended must not close the help a second time: the list
        // still holds the single Close request.
        window.reset(); // the clean-up ran once, on leaving
        EXPECT_EQ(fakes.help.requests, helpClosed);
    }
}

// The host is set to X.25 but has only an IP address, so the check asks for the X.121 address. As
// the configuration is unchanged, the question cannot come from saving, and answering Cancel stops
// the program from ending.
TEST_F(ClosingTest, OkRunsTheChecksEvenWithNothingToSave)
{
    Open(WriteFile("ndis.cfg", "[System]\r\n[Host X]\r\nIP = 10.0.0.1\r\nProtocol = X.25\r\n"));
    ASSERT_FALSE(session.Config.changed);
    fakes.messages.Answer(MessageAnswer::Cancel);
    ClickOk();

    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextEnterX121AddressQuestion});
    EXPECT_TRUE(StillOpen());
}

TEST_F(ClosingTest, FailedSaveOrCancelledPromptKeepsTheWindowOpen)
{
    struct Case
    {
        const char* name;
        bool ok;
        std::vector<MessageAnswer> answers;
        std::vector<int> messages;
    };
    for (const Case& c : {
             Case{"OK, save fails", true, {}, {TextSaveCannotOpen}},
             Case{"Cancel, prompt cancelled", false, {MessageAnswer::Cancel}, {TextSaveQuestion}},
             Case{"Cancel, Yes and save fails",
                  false,
                  {MessageAnswer::Yes},
                  {TextSaveQuestion, TextSaveCannotOpen}},
         }) {
        SCOPED_TRACE(c.name);
        fakes.messages.shown.clear();
        Open(WriteFile("ndis.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\n"));
        // The folder does not exist, so every save tried here fails to open its file. In the case
        // where the prompt is cancelled no save is tried, and only the question appears.
        session.Config.filePath = PathIn("no such folder/ndis.cfg");
        session.Config.changed = true;
        for (const MessageAnswer answer : c.answers) {
            fakes.messages.Answer(answer);
        }
        c.ok ? ClickOk() : ClickCancel();

        EXPECT_EQ(fakes.messages.Ids(), c.messages);
        EXPECT_TRUE(StillOpen());
        // The flag must survive the failed save, or the next attempt to leave would drop the
        // change without asking.
        EXPECT_TRUE(session.Config.changed);
        window.reset();
    }
}

TEST_F(ClosingTest, EscAndTheCloseCommandAreCancel)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Close");
        fakes.messages.shown.clear();
        Open(WriteFile("ndis.cfg", "[System]\r\n[Host A]\r\nIP = 10.0.0.1\r\n"));
        session.Config.changed = true;
        fakes.messages.Answer(MessageAnswer::Cancel);
        if (esc) {
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else {
            // QWidget::close returns false when the window refuses the close event, which is how a
            // cancelled prompt shows here.
            EXPECT_FALSE(window->close());
        }
        EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextSaveQuestion});
        EXPECT_TRUE(StillOpen());

        // The same window is left a second time, which shows that the cancelled attempt did not
        // block later ones. No gives up the change and lets the program end.
        fakes.messages.Answer(MessageAnswer::No);
        if (esc) {
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(window->close());
        }
        EXPECT_TRUE(Ended());
        window.reset();
    }
}

TEST_F(ClosingTest, RestartDialogAnswersDecideWhetherTheProgramEnds)
{
    struct Case
    {
        const char* name;
        int button;
        // What the system replies to the restart request; empty for the buttons that send none.
        std::vector<bool> systemAnswers;
        bool ended;
    };
    for (const Case& c : {
             Case{"Restart system, accepted", RestartSystem, {true}, true},
             Case{"Restart system, refused", RestartSystem, {false}, false},
             Case{"Cancel", ButtonCancel, {}, false},
             Case{"No restart", RestartNo, {}, true},
         }) {
        SCOPED_TRACE(c.name);
        fakes.restart.requests = 0;
        fakes.messages.shown.clear();
        OpenAfterDriverFileSave();
        for (const bool accepted : c.systemAnswers) {
            fakes.restart.Answer(accepted);
        }
        fakes.messages.Answer(MessageAnswer::No); // leave the change unsaved
        RestartAnswer answer(c.button);
        ClickCancel();
        EXPECT_TRUE(WaitUntil([&] { return answer.Done(); }));

        // A refused request counts as well: the system was asked once, but the program stays open.
        EXPECT_EQ(fakes.restart.requests, c.button == RestartSystem ? 1 : 0);
        EXPECT_EQ(Ended(), c.ended);
        EXPECT_EQ(StillOpen(), !c.ended);
        // A refusal shows nothing.
        EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{TextSaveQuestion});
        // Holds for all four answers: the help context is the main window's again once the restart
        // dialog has gone.
        EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
        window.reset();
    }
}

// Cancelling the restart dialog must not use up the offer: the second OK brings the dialog again,
// and only then does its other answer end the program.
TEST_F(ClosingTest, LeavingAgainOffersTheRestartAgain)
{
    OpenAfterDriverFileSave();
    // Without a pending change there is no save question, so no message answer has to be queued.
    session.Config.changed = false;
    {
        RestartAnswer cancel(2);
        ClickOk();
        EXPECT_TRUE(WaitUntil([&] { return cancel.Done(); }));
    }
    ASSERT_TRUE(StillOpen());
    RestartAnswer noRestart(3);
    ClickOk();
    EXPECT_TRUE(WaitUntil([&] { return noRestart.Done(); }));
    EXPECT_TRUE(Ended());
}

TEST_F(ClosingTest, RestartDialogShowsThePathAsSavedAfterAnotherLoad)
{
    OpenAfterDriverFileSave();
    // Taken before the load replaces Config.filePath. The dialog has to show this path, ending in
    // NDIS.CFG, and not other.cfg.
    const std::string saved = session.Config.filePath;
    const std::string other = WriteFile("other.cfg", "[System]\r\n[Host B]\r\nIP = 10.0.0.2\r\n");
    fakes.messages.Answer(MessageAnswer::No); // the change made after the save
    fakes.files.Answer(other);
    QTest::mouseClick(window->control<QPushButton>(MainLoad), Qt::LeftButton);
    ASSERT_EQ(session.Config.filePath, other);

    QString shown;
    ModalAction readPath([&](QWidget& dialog) {
        // The label is read before the click, since the click closes the dialog.
        shown = dialog.findChild<QLabel*>(ControlName(RestartSavedPath))->text();
        dialog.findChild<QPushButton*>(ControlName(RestartNo))->click();
    });
    ClickOk();
    EXPECT_TRUE(WaitUntil([&] { return readPath.Done(); }));
    EXPECT_EQ(shown, QString::fromStdString(saved));
    EXPECT_TRUE(Ended());
}

// No RestartAnswer waits here, so nothing would press a button if the dialog did open. Yes saves
// the pending change first, and the program still ends without a restart request.
TEST_F(ClosingTest, NoBootLeavesWithoutTheRestartDialog)
{
    session.NoRestart = true;
    OpenAfterDriverFileSave();
    fakes.messages.Answer(MessageAnswer::Yes);
    ClickCancel();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(fakes.restart.requests, 0);
}

} // namespace
} // namespace ndis
