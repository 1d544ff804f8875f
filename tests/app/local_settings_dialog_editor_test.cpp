/*
 * Runs the main window with the real local settings dialog, while the partner editor remains a
 * double. A save that lacks a local value asks a question, OK opens the dialog on the missing
 * field, and a second save writes what was typed there. The dialog is modal, so a ModalAction is
 * set up before the click and does its work from inside the dialog.
 */
#include "app/main_dialog_fixture.h"
#include "dialogs/local_settings_dialog.h"
#include "resources/local_settings_template.h"
#include "resources/main_template.h"
#include "resources/string_ids.h"
#include "support/modal_action.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>

namespace ndis {
namespace {

// The main window with the real local system settings dialog behind its button and its checks.
class LocalSettingsDialogEditorTest : public MainDialogFixture
{
protected:
    // Replaces the fixture's Open, which would pass the settings double. The path must be in the
    // session before LoadAtStart reads it. No quits spy is made here, so quits stays null in these
    // tests.
    void OpenWithSettings(const std::string& path)
    {
        session.Config.filePath = path;
        const MainDialogStart start{};
        window = std::make_unique<MainDialog>(session, fakes.Seams(), start,
                                              MainDialogEditors{&partners, &editor});
        window->LoadAtStart();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void ClickMain(int id) const
    {
        QTest::mouseClick(window->control<QPushButton>(id), Qt::LeftButton);
    }

    // The window keeps a pointer to this editor. That holds because TearDown destroys the window
    // while the members of the test still exist.
    LocalSettingsDialogEditor editor{session, fakes.Seams()};
};

struct MissingValueCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Lines added to the section of partner H; they make the save need the local value that
    // [System] lacks.
    const char* partner;
    int question;
    int field;
    const char* typed;
    const char* saved; // the line the save then writes
};

// GoogleTest finds this function through the argument's namespace and shows a row by its name
// instead of its bytes.
void PrintTo(const MissingValueCase& row, std::ostream* out)
{
    *out << row.name;
}

const MissingValueCase MissingValueCases[] = {
    {"X121Address", "Protocol = X.25\r\n", TextEnterX121AddressQuestion, LocalX121Address, "4589",
     "X.121address              = 4589"},
    {"PppId", "Protocol = PPP\r\nPPPid = p\r\nPAP = Yes\r\n", TextEnterPppIdQuestion, LocalPppId,
     "hamburg", "PPPid                     = hamburg"},
};

class MissingLocalValue : public LocalSettingsDialogEditorTest,
                          public testing::WithParamInterface<MissingValueCase>
{
};

// OK on the question opens the dialog on the missing field; that save does not happen, the next
// one writes what was entered.
TEST_P(MissingLocalValue, IsEnteredInTheDialogAndSavedNextTime)
{
    const MissingValueCase& row = GetParam();
    const std::string content =
        std::string("[System]\r\nNumChannel = 2\r\nControllerMask = 0x0001\r\n[Host H]\r\n"
                    "IP = 10.0.0.9\r\n") +
        row.partner;
    const std::string path = WriteFile("ndis.cfg", content);
    OpenWithSettings(path);
    // The question comes up during the click on Save, so its answer has to be queued before.
    fakes.messages.Answer(MessageAnswer::Ok);

    int focused = 0;
    ModalAction enter([&](QWidget& dialog) {
        // The object name carries the control's id after two leading characters, which mid(2)
        // drops.
        focused = QApplication::focusWidget()->objectName().mid(2).toInt();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.typed));
        QTest::mouseClick(ControlById<QPushButton>(dialog, ButtonOk), Qt::LeftButton);
    });
    ClickMain(MainSave);
    EXPECT_TRUE(WaitUntil([&] { return enter.Done(); }));

    EXPECT_EQ(fakes.messages.Ids(), std::vector<int>{row.question});
    EXPECT_EQ(focused, row.field);
    // OK in the dialog changes the configuration in memory only; the file keeps its bytes until
    // the second save.
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_TRUE(session.Config.changed);
    EXPECT_EQ(window->control<QLabel>(MainChanged)->text(), "YES");

    // The value is there now, no question is due, and so no further answer is queued.
    ClickMain(MainSave);
    EXPECT_NE(ReadFile(path).find(row.saved), std::string::npos) << ReadFile(path);
    EXPECT_FALSE(session.Config.changed);
}

INSTANTIATE_TEST_SUITE_P(Rows, MissingLocalValue, testing::ValuesIn(MissingValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LocalSettingsDialogEditorTest, ButtonOpensTheDialogOnOkAndCancelChangesNothing)
{
    OpenWithSettings(WriteFile("ndis.cfg", ThreePartners));
    ASSERT_TRUE(window->control<QPushButton>(MainLocalSettings)->isEnabled());
    int focused = 0;
    QWidget* owner = nullptr;
    ModalAction cancel([&](QWidget& dialog) {
        focused = QApplication::focusWidget()->objectName().mid(2).toInt();
        // Read while the dialog is open, since the pointer to it is of no use once it has closed.
        owner = dialog.parentWidget();
        QTest::mouseClick(ControlById<QPushButton>(dialog, ButtonCancel), Qt::LeftButton);
    });
    ClickMain(MainLocalSettings);
    EXPECT_TRUE(WaitUntil([&] { return cancel.Done(); }));

    EXPECT_EQ(focused, ButtonOk);
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
    // The default Ethernet address was filled in, which is no change to save.
    EXPECT_EQ(session.Config.system.macAddress, "020000000001");
    EXPECT_FALSE(session.Config.changed);
}

} // namespace
} // namespace ndis
