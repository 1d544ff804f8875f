/*
 * Checks the help window: which topic it shows, which file it reads, how it behaves beside modal
 * dialogs and where it is placed. The viewer tests read the topic from the fragment of the
 * browser's source and the window's state from Window(), which is null once help is closed. Tests
 * with dialogs run them with exec() and act from inside through a ModalAction, noting results in
 * local variables that are checked after exec() returns. HelpFileFor and HelpPlacement are tested
 * without a window, on temporary folders and on plain rectangles.
 */
#include "platform/help_viewer.h"

#include "resources/help_topics.h"
#include "support/fake_platform.h"
#include "support/modal_action.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ndis {
namespace {

const QString HelpFile = QStringLiteral(NDISCFG_SOURCE_DIR "/src/resources/help/kestrix.hlp");

// Pending events are handled first, so that layout and scrolling still under way are finished when
// the position is read.
int ScrollPosition(const HelpViewer& viewer)
{
    QCoreApplication::processEvents();
    return viewer.Browser()->verticalScrollBar()->value();
}

TEST(HelpViewer, ShowsTopicsAndTheIndexAndClosesOnRequest)
{
    HelpViewer viewer(HelpFile);
    viewer.ShowTopic(HelpPartner);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_EQ(viewer.Browser()->source().fragment(), QString::number(HelpPartner));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Communication partner")));
    // Taken before the index is shown, because both use the same browser and its scroll bar moves.
    const int topicPosition = ScrollPosition(viewer);

    viewer.ShowIndex();
    EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("index"));
    EXPECT_LT(ScrollPosition(viewer), topicPosition)
        << "the contents come before the partner topic";

    viewer.Close();
    EXPECT_EQ(viewer.Window(), nullptr);
    EXPECT_TRUE(NoWindowLeftOpen());
    viewer.Close(); // a second leave finds nothing to close
}

// Tab from link to link in the text tells a screen reader where it went: the text takes the
// link's name, and the window's title again once Tab has left the links.
TEST(HelpViewer, TextIsNamedByTheLinkTabRestsOn)
{
    HelpViewer viewer(HelpFile);
    viewer.ShowIndex();
    QTextBrowser* browser = viewer.Browser();
    browser->setFocus();
    const QString title = viewer.Window()->windowTitle();
    EXPECT_EQ(browser->accessibleName(), title);
    QTest::keyClick(browser, Qt::Key_Tab);
    EXPECT_EQ(browser->accessibleName(),
              QStringLiteral("The main window: your list of communication partners"));
    QTest::keyClick(browser, Qt::Key_Tab);
    EXPECT_EQ(browser->accessibleName(), QStringLiteral("Communication partner settings"));
    // Moving the cursor to the end takes it off the link, which stands in for Tab leaving the last
    // link.
    browser->moveCursor(QTextCursor::End);
    EXPECT_EQ(browser->accessibleName(), title);
    viewer.Close();
}

TEST(HelpViewer, FindsItsFileNextToTheProgram)
{
    // Without a path the viewer has to find the file itself, so this test needs the help file
    // where the built test program looks for it.
    HelpViewer viewer;
    viewer.ShowTopic(HelpAbout);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Browser()->source().fragment(), QString::number(HelpAbout));
    viewer.Close();
}

// An installed tree: bin/ndiscfg and share/ndiscfg/kestrix.hlp under one prefix.
TEST(HelpFileFor, BesideTheProgramFirstThenWhereTheInstallationPutsIt)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/ndiscfg")));
    const QString program = root.filePath(QStringLiteral("bin"));
    const QString installed = root.filePath(QStringLiteral("share/ndiscfg/kestrix.hlp"));
    const QString beside = root.filePath(QStringLiteral("bin/kestrix.hlp"));

    // Neither file exists yet. The installed path is returned all the same, so a caller cannot
    // take the result as proof that the file is there.
    EXPECT_EQ(HelpFileFor(program, {}), installed) << "where it belongs when there is none";
    // Opening for writing creates an empty file, and the temporary QFile closes it at once.
    // Existence is all these tests need.
    ASSERT_TRUE(QFile(installed).open(QIODevice::WriteOnly));
    EXPECT_EQ(HelpFileFor(program, {}), installed);
    ASSERT_TRUE(QFile(beside).open(QIODevice::WriteOnly));
    // Both files exist now, and the one beside the program wins.
    EXPECT_EQ(HelpFileFor(program, {}), beside);
}

// The help in the user's language wherever it lies, before the English one; English for a
// language without help of its own.
TEST(HelpFileFor, InTheLanguageFirstThenInEnglish)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/ndiscfg")));
    const QString program = root.filePath(QStringLiteral("bin"));
    const QString english = root.filePath(QStringLiteral("bin/kestrix.hlp"));
    const QString german = root.filePath(QStringLiteral("share/ndiscfg/kestrix_de.hlp"));
    ASSERT_TRUE(QFile(english).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(german).open(QIODevice::WriteOnly));

    // Language counts before place: the German file is in the shared folder, yet it is chosen over
    // the English one beside the program. For "fr" there is no file in either place, so the
    // English one is used.
    EXPECT_EQ(HelpFileFor(program, QStringLiteral("de")), german);
    EXPECT_EQ(HelpFileFor(program, QStringLiteral("fr")), english);
    EXPECT_EQ(HelpFileFor(program, {}), english);
}

TEST(HelpViewer, MissingFileIsSaidInTheViewer)
{
    HelpViewer viewer(QStringLiteral(NDISCFG_BINARY_DIR "/no-such-dir/kestrix.hlp"));
    viewer.ShowTopic(HelpMainWindow);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    // The text shown has to name the path that was tried, so the user can tell which file is
    // missing.
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("no-such-dir")));
    viewer.Close();
}

// The two ways the user closes help, each tried while help belongs to a modal dialog.
enum class Closing { Escape, CloseButton };

// Used both for the printed parameter and for the test's name, so it must stay free of spaces and
// punctuation.
const char* ClosingName(Closing how)
{
    return how == Closing::Escape ? "Escape" : "CloseButton";
}

void PrintTo(Closing how, std::ostream* out)
{
    *out << ClosingName(how);
}

void CloseByUser(HelpWindow& window, Closing how)
{
    if (how == Closing::CloseButton) {
        auto* button = window.findChild<QPushButton*>(QStringLiteral("helpClose"));
        ASSERT_NE(button, nullptr);
        // Through the window system, so that a blocked window would not get the click.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&window, button->rect().center()));
        return;
    }
    // The key goes to the window rather than to a widget, so the window must be active first. If
    // it does not become active, the function returns without closing help and the caller sees
    // help still shown.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
}

// Events are handled first so that a close just asked for takes effect. The pointer is tested
// before use because it is null once help has closed.
bool Shown(const HelpViewer& viewer)
{
    QCoreApplication::processEvents();
    return viewer.Window() && viewer.Window()->isVisible();
}

// A dialog with one field, run modally as the program's dialogs are.
class FieldDialog : public QDialog
{
public:
    FieldDialog() : field(new QLineEdit(this)) { field->setFocus(); }
    QLineEdit* field;
};

class HelpFromADialog : public testing::TestWithParam<Closing>
{
};

TEST_P(HelpFromADialog, LeavesTheDialogWorkingAndClosesWhenAsked)
{
    HelpViewer viewer(HelpFile);
    FieldDialog dialog;
    QString typedWhileHelpOpen;
    bool closedWhileDialogRuns = false;
    // Must exist before exec(), which does not return until the callback rejects the dialog.
    ModalAction askHelp([&](QWidget&) {
        viewer.ShowTopic(HelpRestart);
        ASSERT_TRUE(Shown(viewer));
        // Keys sent to the dialog's window as the window system would: a blocked one drops them.
        for (char key : {'a', 'b', 'c'}) {
            QTest::keyClick(dialog.windowHandle(), key);
        }
        // "abc" arrives only if help leaves the dialog's window unblocked; with the keys dropped,
        // the field would stay empty.
        typedWhileHelpOpen = dialog.field->text();
        CloseByUser(*viewer.Window(), GetParam());
        // Read before the dialog is rejected, so that help closed by the user is not confused with
        // help that went away along with its dialog.
        closedWhileDialogRuns = !Shown(viewer);
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(askHelp.Done());
    EXPECT_EQ(typedWhileHelpOpen, QStringLiteral("abc"));
    EXPECT_TRUE(closedWhileDialogRuns);
    EXPECT_TRUE(NoWindowLeftOpen());
}

INSTANTIATE_TEST_SUITE_P(HelpViewer, HelpFromADialog,
                         testing::Values(Closing::Escape, Closing::CloseButton),
                         [](const testing::TestParamInfo<Closing>& closing) {
                             return std::string(ClosingName(closing.param));
                         });

// Help asked for from a dialog opened by another stays usable when its own dialog closes first.
TEST(HelpViewer, PassesToTheDialogBelowWhenItsOwnCloses)
{
    HelpViewer viewer(HelpFile);
    FieldDialog outer;
    bool shownAfterInner = false;
    bool closedInOuter = false;
    ModalAction openInner([&](QWidget&) {
        FieldDialog inner;
        ModalAction askHelp([&](QWidget&) {
            viewer.ShowTopic(HelpPhoneNumber);
            inner.reject();
        });
        inner.exec();
        EXPECT_TRUE(askHelp.Done());
        // Read after the inner dialog has closed but while the outer one still runs, the moment at
        // which help has to have passed to the outer dialog.
        shownAfterInner = Shown(viewer);
        // Window() may be null here, so help is closed only if it is still shown. The outer dialog
        // is rejected either way, or its exec() would not return.
        if (shownAfterInner) {
            CloseByUser(*viewer.Window(), Closing::Escape);
            closedInOuter = !Shown(viewer);
        }
        outer.reject();
    });
    outer.exec();
    ASSERT_TRUE(openInner.Done());
    EXPECT_TRUE(shownAfterInner);
    EXPECT_TRUE(closedInOuter);
    viewer.Close();
}

// Help keeps 8 pixels from the opener and prefers the right side: an opener from 100 with width
// 400 ends at 500, so help starts at 508. With the opener at 500 there is no room on the right,
// and help goes to 500 - 8 - 400 = 92.
TEST(HelpViewer, GoesBesideTheWindowItWasAskedFrom)
{
    struct Case
    {
        const char* where;
        QRect opener;
        QRect help;
    };
    const QRect screen(0, 0, 1024, 768);
    const QSize help(400, 500);
    // When neither side holds the full 400, help takes the wider side and shrinks: 1024 - 658 =
    // 366 on the right, or 380 - 8 = 372 on the left. With only 216 and 292 free it keeps its
    // width and covers part of the opener, at 1024 - 400 = 624. Vertically it follows the opener's
    // top but stays on the screen: 600 becomes 768 - 500 = 268, and -40 becomes 0.
    for (const Case& c : {
             Case{"right of it", {100, 50, 400, 300}, {508, 50, 400, 500}},
             Case{"left of it, no room on the right", {500, 50, 400, 300}, {92, 50, 400, 500}},
             Case{"narrowed on the right", {200, 50, 450, 300}, {658, 50, 366, 500}},
             Case{"narrowed on the left", {380, 50, 450, 300}, {0, 50, 372, 500}},
             Case{"at the right edge, too narrow either side",
                  {300, 50, 500, 300},
                  {624, 50, 400, 500}},
             Case{"raised to stay on the screen", {100, 600, 400, 150}, {508, 268, 400, 500}},
             Case{"lowered onto the screen", {100, -40, 400, 150}, {508, 0, 400, 500}},
         }) {
        EXPECT_EQ(HelpPlacement(c.opener, help, screen), c.help) << c.where;
    }
    // A wanted height of 900 is cut to the screen's 768.
    EXPECT_EQ(HelpPlacement({100, 50, 400, 300}, {400, 900}, screen).height(), 768)
        << "no taller than the screen";
}

} // namespace
} // namespace ndis
