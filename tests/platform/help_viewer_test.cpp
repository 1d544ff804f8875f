#include "platform/help_viewer.h"

#include "resources/help_topics.h"
#include "support/fake_platform.h"
#include "support/modal_action.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace ndis {
namespace {

const QString HelpFile = QStringLiteral(NDISCFG_SOURCE_DIR "/src/resources/help/kestrix.hlp");

int ScrollPosition(const HelpViewer& viewer)
{
    QCoreApplication::processEvents();
    return viewer.Window()->verticalScrollBar()->value();
}

TEST(HelpViewer, ShowsTopicsAndTheIndexAndClosesOnRequest)
{
    HelpViewer viewer(HelpFile);
    viewer.ShowTopic(HelpPartner);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_EQ(viewer.Window()->source().fragment(), QString::number(HelpPartner));
    EXPECT_TRUE(viewer.Window()->toPlainText().contains(QStringLiteral("Communication partner")));
    const int topicPosition = ScrollPosition(viewer);

    viewer.ShowIndex();
    EXPECT_EQ(viewer.Window()->source().fragment(), QStringLiteral("index"));
    EXPECT_LT(ScrollPosition(viewer), topicPosition)
        << "the contents come before the partner topic";

    viewer.Close();
    EXPECT_EQ(viewer.Window(), nullptr);
    EXPECT_TRUE(NoWindowLeftOpen());
    viewer.Close(); // a second leave finds nothing to close
}

TEST(HelpViewer, FindsItsFileNextToTheProgram)
{
    HelpViewer viewer;
    viewer.ShowTopic(HelpAbout);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_EQ(viewer.Window()->source().fragment(), QString::number(HelpAbout));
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

    EXPECT_EQ(HelpFileFor(program), installed) << "where it belongs when there is none";
    ASSERT_TRUE(QFile(installed).open(QIODevice::WriteOnly));
    EXPECT_EQ(HelpFileFor(program), installed);
    ASSERT_TRUE(QFile(beside).open(QIODevice::WriteOnly));
    EXPECT_EQ(HelpFileFor(program), beside);
}

TEST(HelpViewer, MissingFileIsSaidInTheViewer)
{
    HelpViewer viewer(QStringLiteral(NDISCFG_BINARY_DIR "/no-such-dir/kestrix.hlp"));
    viewer.ShowTopic(HelpMainWindow);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Window()->toPlainText().contains(QStringLiteral("no-such-dir")));
    viewer.Close();
}

// Help asked for from a modal dialog must not be blocked by it; later, from the main window,
// it is an ordinary window again.
TEST(HelpViewer, HelpFromAModalDialogCanBeUsed)
{
    HelpViewer viewer(HelpFile);
    QDialog dialog;
    Qt::WindowModality fromDialog = Qt::NonModal;
    ModalAction askHelp([&](QWidget&) {
        viewer.ShowTopic(HelpRestart);
        fromDialog = viewer.Window()->windowModality();
        viewer.Window()->hide();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(askHelp.Done());
    EXPECT_EQ(fromDialog, Qt::ApplicationModal);

    viewer.ShowTopic(HelpMainWindow);
    EXPECT_EQ(viewer.Window()->windowModality(), Qt::NonModal);
    viewer.Close();
}

} // namespace
} // namespace ndis
