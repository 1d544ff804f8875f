#include "platform/config_file_dialog.h"

#include "platform/qt_text.h"
#include "support/fake_messages.h"
#include "support/modal_action.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ndis {
namespace {

class ConfigFileDialogTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }
    void TearDown() override { EXPECT_EQ(messages.Problems(), ""); }

    std::string PathIn(const QString& name) const
    {
        return QFile::encodeName(directory.filePath(name)).toStdString();
    }

    void CreateFile(const QString& name) const
    {
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Types `name` into the dialog's file name field and presses Enter.
    static void TypeName(QWidget& dialog, const QString& name)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Set rather than typed: key clicks cannot carry characters beyond Latin-1.
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::optional<std::string> Choose(FileChoice mode, std::function<void(QWidget&)> act)
    {
        ModalAction action(std::move(act));
        ConfigFileChooser chooser(messages, [this] { ++helpRequests; });
        std::optional<std::string> chosen = chooser.Choose(mode, PathIn("ndis.cfg"), nullptr);
        EXPECT_TRUE(action.Done());
        return chosen;
    }

    // The refusals and what the file dialog still shows once they were answered.
    void ExpectRefusedAndStillOpen(QWidget& dialog, const QString& named)
    {
        ASSERT_EQ(messages.shown.size(), 1u);
        const Message& refusal = messages.shown[0];
        EXPECT_EQ(refusal.icon, MessageIcon::Exclamation);
        EXPECT_EQ(refusal.buttons, MessageButtons::Ok);
        EXPECT_TRUE(FromCp1252(refusal.text).contains(named)) << refusal.text;
        EXPECT_EQ(messages.owners[0], &dialog);
        EXPECT_TRUE(dialog.isVisible());
    }

    QTemporaryDir directory;
    FakeMessages messages;
    int helpRequests = 0;
    // Answers a window that the file dialog opens over itself; made while the dialog is open.
    std::unique_ptr<ModalAction> second;
};

TEST_F(ConfigFileDialogTest, IsSetUpWithTheFilterSuffixAndInitialFile)
{
    for (const FileChoice mode : {FileChoice::Open, FileChoice::Save}) {
        ConfigFileDialog dialog(mode, PathIn("ndis.cfg"), nullptr, messages, [] {});
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{"Configuration files (*.cfg)", "All files (*)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Configuration files (*.cfg)"));
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("cfg"));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog.acceptMode(),
                  mode == FileChoice::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.directory().absolutePath(), directory.path());
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("help")), nullptr);
    }
}

TEST_F(ConfigFileDialogTest, ListsConfigurationFilesFirstAndEveryFileOnRequest)
{
    CreateFile(QStringLiteral("a.cfg"));
    CreateFile(QStringLiteral("notes"));
    ConfigFileDialog dialog(FileChoice::Open, PathIn("a.cfg"), nullptr, messages, [] {});
    dialog.show();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
    dialog.selectNameFilter(QStringLiteral("All files (*)"));
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
    dialog.reject();
}

TEST_F(ConfigFileDialogTest, NameWithoutSuffixChoosesTheCfgFileWhichNeedNotExist)
{
    const auto chosen = Choose(FileChoice::Open, [](QWidget& dialog) { TypeName(dialog, "test"); });
    EXPECT_EQ(chosen, PathIn("test.cfg"));
}

TEST_F(ConfigFileDialogTest, CancelChoosesNothing)
{
    const auto chosen =
        Choose(FileChoice::Save, [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(ConfigFileDialogTest, FolderThatDoesNotExistIsRefused)
{
    const auto chosen = Choose(FileChoice::Open, [&](QWidget& dialog) {
        TypeName(dialog, "nowhere/test.cfg");
        ExpectRefusedAndStillOpen(dialog, directory.filePath("nowhere"));
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(ConfigFileDialogTest, RefusalNamesAPathTheCodePageCannotHold)
{
    const QString folder = QString::fromUtf8("\xE6\x97\xA5\xC3\xBC");
    const auto chosen = Choose(FileChoice::Open, [&](QWidget& dialog) {
        TypeName(dialog, folder + QStringLiteral("/test.cfg"));
        ExpectRefusedAndStillOpen(dialog, directory.filePath(QString::fromUtf8("?\xC3\xBC")));
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(ConfigFileDialogTest, ReplacingAFileIsConfirmed)
{
    CreateFile(QStringLiteral("old.cfg"));
    bool asked = false;
    const auto chosen = Choose(FileChoice::Save, [&](QWidget& dialog) {
        second = std::make_unique<ModalAction>([&](QWidget& box) {
            auto* question = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(question, nullptr);
            asked = true;
            question->button(QMessageBox::Yes)->click();
        });
        TypeName(dialog, "old.cfg");
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(chosen, PathIn("old.cfg"));
}

TEST_F(ConfigFileDialogTest, ReadOnlyFileIsRefusedForSaving)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is writable for root";
    }
    CreateFile(QStringLiteral("locked.cfg"));
    QFile::setPermissions(directory.filePath("locked.cfg"), QFileDevice::ReadOwner);
    const auto chosen = Choose(FileChoice::Save, [&](QWidget& dialog) {
        TypeName(dialog, "locked.cfg");
        ExpectRefusedAndStillOpen(dialog, directory.filePath("locked.cfg"));
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(chosen, std::nullopt);
}

// The new file is made beside the old one, so a writable file in a folder that is not writable
// cannot be replaced either.
TEST_F(ConfigFileDialogTest, FileInAWriteProtectedFolderIsRefusedForSaving)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "every folder is writable for root";
    }
    CreateFile(QStringLiteral("kept.cfg"));
    QFile::setPermissions(directory.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto chosen = Choose(FileChoice::Save, [&](QWidget& dialog) {
        TypeName(dialog, "kept.cfg");
        ExpectRefusedAndStillOpen(dialog, directory.path());
        static_cast<QDialog&>(dialog).reject();
    });
    QFile::setPermissions(directory.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(ConfigFileDialogTest, HelpButtonAndF1RunTheHelpCommand)
{
    Choose(FileChoice::Open, [](QWidget& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("help"))->click();
        QTest::keyClick(&dialog, Qt::Key_F1);
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(helpRequests, 2);
}

} // namespace
} // namespace ndis
