/*
 * Tests the about box and the restart dialog against a session and a fake help service that
 * records requests. Each test builds its dialog on the stack, works it with clicks and keys, and
 * checks the shown texts, the result code and the session's help context. Both dialogs take over
 * the help context while they exist and give it back when destroyed, so those tests close an inner
 * scope before the final check. Two tests also save a picture of the window.
 */
#include "dialogs/about_dialog.h"
#include "dialogs/restart_dialog.h"
#include "gui/application_look.h"
#include "gui/drawing.h"
#include "resources/about_template.h"
#include "resources/restart_template.h"
#include "support/fake_help.h"
#include "support/picture_check.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ndis {
namespace {

using Request = FakeHelp::Request;
using Kind = FakeHelp::Kind;

// Saves what the window looks like for a person to check; returns the picture.
QImage Screenshot(QWidget& window, const char* name)
{
    // The folder lies below the build directory given by a compile-time macro; mkpath creates
    // missing parents and accepts a folder that already exists.
    const QString folder = QStringLiteral(NDISCFG_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QImage picture = window.grab().toImage();
    picture.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    return picture;
}

class ShellDialogs : public testing::Test
{
protected:
    // The bitmaps must be loaded before a dialog is painted, because the about box is compared
    // with the session's picture.
    void SetUp() override
    {
        ApplyApplicationLook(*qApp);
        session.LoadBitmaps();
    }

    Session session;
    FakeHelp help;
};

TEST_F(ShellDialogs, AboutBoxShowsVersionAndPictureAndKeepsHelpContext)
{
    {
        // The inner scope destroys the dialog before the help context is checked for the last
        // time.
        AboutDialog about(session);
        EXPECT_EQ(session.CurrentHelpContext, HelpAbout);
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_EQ(about.control<QLabel>(AboutVersion)->text(),
                  QStringLiteral(NDISCFG_PROJECT_VERSION));
        EXPECT_EQ(QApplication::focusWidget(), about.control<QPushButton>(ButtonOk));

        Screenshot(about, "about");
        EXPECT_TRUE(ShowsPictureCentred(about, DialogUnitRect(about, AboutPictureBox),
                                        session.AboutBitmap, qRgb(0, 128, 128)));

        QTest::mouseClick(about.control<QPushButton>(ButtonOk), Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
    }
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

TEST_F(ShellDialogs, RestartDialogButtonsEndWithTheirResults)
{
    // The first of each pair is the id of the button, the second the result of the dialog.
    // RestartSystem occurs as both, so the class prefix is what tells them apart.
    const std::vector<std::pair<int, int>> buttons = {
        {RestartSystem, RestartDialog::RestartSystem},
        {RestartNo, RestartDialog::LeaveWithoutRestart},
        {ButtonCancel, RestartDialog::CancelLeaving},
    };
    for (const auto& [button, result] : buttons) {
        // A new dialog for each button, as every click closes the one it belongs to.
        RestartDialog dialog(session, help);
        dialog.open();
        QTest::mouseClick(dialog.control<QPushButton>(button), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << button;
        EXPECT_EQ(dialog.result(), result) << button;
    }
}

TEST_F(ShellDialogs, RestartDialogEnterEscAndCloseAreCancel)
{
    // Return goes to the dialog and not to a button, so it works through the default button.
    // Escape and closing the window both end in the dialog's reject path.
    const std::vector<std::function<void(RestartDialog&)>> actions = {
        [](RestartDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); },
        [](RestartDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](RestartDialog& dialog) { dialog.close(); },
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        RestartDialog dialog(session, help);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Cancel has the focus from the start, so an unthinking key press does not restart the
        // system.
        EXPECT_EQ(QApplication::focusWidget(), dialog.control<QPushButton>(ButtonCancel));
        actions[i](dialog);
        EXPECT_FALSE(dialog.isVisible()) << i;
        EXPECT_EQ(dialog.result(), RestartDialog::CancelLeaving) << i;
    }
}

TEST_F(ShellDialogs, RestartDialogShortensALongPathInTheMiddle)
{
    // 141 characters in all, with one directory name of 120, far too long for the label.
    const QString path = QStringLiteral("/srv/") + QString(120, QLatin1Char('d')) +
                         QStringLiteral("/zelmar/NDIS.CFG");
    session.SavedDriverFilePath = path.toStdString();
    RestartDialog dialog(session, help);
    const QLabel& shown = *dialog.control<QLabel>(RestartSavedPath);
    EXPECT_NE(shown.text(), path);
    // Both ends must survive the cut, since the beginning shows where the file lies and the end
    // shows its name.
    EXPECT_TRUE(shown.text().startsWith(QStringLiteral("/srv/d"))) << shown.text().toStdString();
    EXPECT_TRUE(shown.text().endsWith(QStringLiteral("/NDIS.CFG"))) << shown.text().toStdString();
    // Measured with the label's own font. With word wrap off, the text has to fit on a single
    // line.
    EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.width());
    EXPECT_FALSE(shown.wordWrap());
    // The full path stays available as the tool tip.
    EXPECT_EQ(shown.toolTip(), path);
}

TEST_F(ShellDialogs, RestartDialogShowsTheSavedPathAndItsHelp)
{
    // Set before the dialog is built, because the label is already read before the dialog is
    // shown.
    session.SavedDriverFilePath = "/etc/zelmar/NDIS.CFG";
    {
        RestartDialog dialog(session, help);
        EXPECT_EQ(session.CurrentHelpContext, HelpRestart);
        EXPECT_EQ(dialog.control<QLabel>(RestartSavedPath)->text(),
                  QStringLiteral("/etc/zelmar/NDIS.CFG"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Screenshot(dialog, "restart");
        QTest::mouseClick(dialog.control<QPushButton>(ButtonHelp), Qt::LeftButton);
        // Asking for help must not end the dialog; the user still has to choose.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(help.requests, (std::vector<Request>{{Kind::Topic, HelpRestart}}));
    }
    EXPECT_EQ(session.CurrentHelpContext, HelpMainWindow);
}

} // namespace
} // namespace ndis
