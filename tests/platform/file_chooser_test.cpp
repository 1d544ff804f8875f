/*
 * Runs QtFileChooser against a real QFileDialog and checks how QtFileFilter rewrites filter
 * strings. Choose returns only when its modal dialog has ended, so each chooser test sets up a
 * ModalAction first. Its callback gets the open dialog, checks it and then accepts or rejects it,
 * and Done() afterwards shows that the callback ran.
 */
#include "platform/file_chooser.h"

#include "resources/strings.h"
#include "support/modal_action.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ndis {
namespace {

TEST(FileFilter, TableFormBecomesQtForm)
{
    // A name with an empty pattern is dropped, as "Odd" is; the closing || may be missing, as in
    // the "Rest" row; an empty table gives an empty filter.
    const std::pair<std::string, QString> rows[] = {
        {StringText(57600), QStringLiteral("Configuration files (*.cfg);;All files (*)")},
        {"Text|*.txt;*.log||", QStringLiteral("Text (*.txt *.log)")},
        {"Text|*.txt|Odd||", QStringLiteral("Text (*.txt)")},
        {"Text|*.txt|Rest|*.*", QStringLiteral("Text (*.txt);;Rest (*)")},
        {"", QString()},
    };
    for (const auto& [table, qt] : rows)
        EXPECT_EQ(QtFileFilter(table), qt) << table;
}

QFileDialog& AsFileDialog(QWidget& modal)
{
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    EXPECT_NE(dialog, nullptr) << "the modal window is no file dialog";
    return *dialog;
}

// A name typed without extension gets ".cfg", in the directory of the initial path.
TEST(FileChooser, OpensInTheFilesDirectoryAndAddsTheSuffix)
{
    QTemporaryDir dir;
    const std::string initial = QDir(dir.path()).filePath(QStringLiteral("ndis.cfg")).toStdString();
    int helpRuns = 0;
    QtFileChooser chooser([&helpRuns] { ++helpRuns; });
    ModalAction typeName([&](QWidget& modal) {
        QFileDialog& dialog = AsFileDialog(modal);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(QDir(dialog.directory()), QDir(dir.path()));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Configuration files (*.cfg)"));
        // Help must leave the dialog open, since the steps below still type into it.
        QTest::keyClick(&dialog, Qt::Key_F1);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("test"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<std::string> chosen = chooser.Choose(FileChoice::Open, initial, nullptr);
    EXPECT_TRUE(typeName.Done());
    EXPECT_EQ(chosen, QDir(dir.path()).filePath(QStringLiteral("test.cfg")).toStdString());
    EXPECT_EQ(helpRuns, 1);
}

TEST(FileChooser, CancelChoosesNothing)
{
    QtFileChooser chooser;
    ModalAction cancel([](QWidget& modal) {
        EXPECT_EQ(AsFileDialog(modal).acceptMode(), QFileDialog::AcceptSave);
        AsFileDialog(modal).reject();
    });
    // Rejecting gives nullopt, so a caller can tell it from a path; the initial path is not handed
    // back.
    EXPECT_EQ(chooser.Choose(FileChoice::Save, "/tmp/ndis.cfg", nullptr), std::nullopt);
    EXPECT_TRUE(cancel.Done());
}

} // namespace
} // namespace ndis
