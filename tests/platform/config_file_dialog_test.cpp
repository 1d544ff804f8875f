/*
 * Drives the dialog that picks a configuration file as a user would, and checks what it returns,
 * refuses, asks and offers. Two tests build the dialog directly; the others go through the
 * fixture's Choose, which runs the chooser modally while a ModalAction types, clicks or cancels
 * from inside. Refusals land in the fixture's FakeMessages, and TearDown checks that object for
 * problems after each test. A window that opens over the dialog is answered by a second
 * ModalAction, which must be in place before the key press that opens it. The write protection
 * tests also change permissions and the real user id, and both have to be put back.
 */
#include "platform/config_file_dialog.h"

#include "platform/qt_text.h"
#include "support/fake_messages.h"
#include "support/modal_action.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <ostream>

namespace ndis {
namespace {

class ConfigFileDialogTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(directory.isValid()); }
    void TearDown() override { EXPECT_EQ(messages.Problems(), ""); }

    // Encoded as the file system wants it, so the result compares directly with the byte string
    // the chooser returns.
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

    // The call blocks until the dialog closes, so `act` has to be set up first and must end by
    // accepting or rejecting the dialog.
    std::optional<std::string> Choose(FileChoice mode, std::function<void(QWidget&)> act)
    {
        ModalAction action(std::move(act));
        ConfigFileChooser chooser(messages, [this] { ++helpRequests; });
        std::optional<std::string> chosen = chooser.Choose(mode, PathIn("ndis.cfg"), nullptr);
        // Without this check, a chooser that returned without showing its dialog would pass the
        // tests that expect no choice.
        EXPECT_TRUE(action.Done());
        return chosen;
    }

    // The refusals and what the file dialog still shows once they were answered.
    void ExpectRefusedAndStillOpen(QWidget& dialog, const QString& named)
    {
        // The list of messages grows over the whole test, so this check fits one refusal per test.
        // When it fails, only this function is left; the caller goes on to reject the dialog, and
        // Choose can return.
        ASSERT_EQ(messages.shown.size(), 1u);
        const MessageBox& refusal = messages.shown[0];
        EXPECT_EQ(refusal.icon, MessageIcon::Exclamation);
        EXPECT_EQ(refusal.buttons, MessageButtons::Ok);
        // The message text is in code page 1252 and has to be converted before it is compared with
        // a QString.
        EXPECT_TRUE(FromCp1252(refusal.message.text).contains(named)) << refusal.message.text;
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
        // AnyFile accepts a name that does not exist, even for opening; a mode for existing files
        // would reject the new name typed in a later test.
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog.acceptMode(),
                  mode == FileChoice::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.directory().absolutePath(), directory.path());
        // Qt's own dialog is made of widgets, so the tests can find its children by name, such as
        // "fileNameEdit" and "listView". A native one would have none to find.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        // The question before a file is replaced comes from QFileDialog itself, and setting this
        // option would silence it.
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
    // The file system model fills in the background, so the rows are waited for. Of the two files
    // only a.cfg matches the first filter, which gives 1 row; "All files" adds notes and gives 2.
    EXPECT_TRUE(WaitUntil([&] { return list->model()->rowCount(list->rootIndex()) == 1; }))
        << list->model()->rowCount(list->rootIndex()) << " rows";
    dialog.selectNameFilter(QStringLiteral("All files (*)"));
    EXPECT_TRUE(WaitUntil([&] { return list->model()->rowCount(list->rootIndex()) == 2; }))
        << list->model()->rowCount(list->rootIndex()) << " rows";
    dialog.reject();
}

TEST_F(ConfigFileDialogTest, NameWithoutSuffixChoosesTheCfgFileWhichNeedNotExist)
{
    const auto chosen = Choose(FileChoice::Open, [](QWidget& dialog) { TypeName(dialog, "test"); });
    // "test" gets the default suffix and becomes test.cfg in the dialog's folder, although no such
    // file was created.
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
        // A refusal leaves the dialog open, so it has to be rejected here or Choose would not
        // return.
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(ConfigFileDialogTest, RefusalNamesAPathTheCodePageCannotHold)
{
    // The first character has no place in code page 1252, the second has one. The refusal
    // therefore shows "?" for the first and keeps the second.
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
        // Set up before the name is entered: the key press opens the question modally and does not
        // return until it is answered.
        second = std::make_unique<ModalAction>([&](QWidget& box) {
            auto* question = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(question, nullptr);
            asked = true;
            question->button(QMessageBox::Yes)->click();
        });
        TypeName(dialog, "old.cfg");
    });
    EXPECT_TRUE(asked);
    // A Yes to the question also accepts the file dialog, so nothing here has to close it.
    EXPECT_EQ(chosen, PathIn("old.cfg"));
}

// The file system answers "may I write here" for the real user, and root may write anywhere: run
// as root, the answers are asked for an ordinary user while the rest of the test stays root.
class OrdinaryUserAccess
{
public:
    OrdinaryUserAccess() : root(getuid() == 0)
    {
        if (root) {
            // Only the real user id changes. The effective one stays 0, which keeps root's rights
            // for file operations and allows the destructor to switch back.
            EXPECT_EQ(setreuid(Nobody, 0), 0);
        }
    }
    ~OrdinaryUserAccess()
    {
        if (root) {
            EXPECT_EQ(setreuid(0, 0), 0);
        }
    }
    // A copy would switch the ids back a second time, possibly while the original is still meant
    // to be in force.
    OrdinaryUserAccess(const OrdinaryUserAccess&) = delete;
    OrdinaryUserAccess& operator=(const OrdinaryUserAccess&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool root;
};

struct ProtectedTarget
{
    const char* name;
    const char* typed; // in the dialog's folder; "protected/" is a folder none may write
    // An empty set of permissions converts to false, which is how the test body knows to create no
    // file.
    QFileDevice::Permissions file; // of an existing file at `typed`; none: no file
    const char* named;             // what the refusal names
};

void PrintTo(const ProtectedTarget& target, std::ostream* out)
{
    *out << target.name;
}

class SaveRefusal : public ConfigFileDialogTest, public testing::WithParamInterface<ProtectedTarget>
{
};

constexpr QFileDevice::Permissions ReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions Writable =
    ReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions Searchable =
    ReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

TEST_P(SaveRefusal, RefusesTheTargetAndStaysOpen)
{
    const ProtectedTarget& target = GetParam();
    const QString folder = directory.filePath(QStringLiteral("protected"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file must be made before its folder loses write permission, since an ordinary user could
    // not create it afterwards.
    if (target.file) {
        CreateFile(QString::fromUtf8(target.typed));
        QFile::setPermissions(directory.filePath(QString::fromUtf8(target.typed)), target.file);
    }
    // Readable and searchable by all, writable by its owner only.
    QFile::setPermissions(directory.path(), Searchable | QFileDevice::WriteOwner);
    // No write permission even for the owner, so the refusal also comes when the tests run as an
    // ordinary user who owns the folder.
    QFile::setPermissions(folder, Searchable);

    std::optional<std::string> chosen;
    {
        // Lives only as long as the dialog runs; the files and permissions are prepared before it
        // and restored after it under the original ids.
        OrdinaryUserAccess access;
        chosen = Choose(FileChoice::Save, [&](QWidget& dialog) {
            // Taken, an existing file would be met by the question whether to replace it.
            second = std::make_unique<ModalAction>([](QWidget& question) {
                ADD_FAILURE() << "asked to replace it";
                static_cast<QDialog&>(question).reject();
            });
            TypeName(dialog, QString::fromUtf8(target.typed));
            ExpectRefusedAndStillOpen(dialog, directory.filePath(QString::fromUtf8(target.named)));
            static_cast<QDialog&>(dialog).reject();
        });
    }
    EXPECT_EQ(chosen, std::nullopt);
    // The owner needs write permission again, or the temporary directory could not delete the file
    // inside this folder when an ordinary user runs the tests.
    QFile::setPermissions(folder, Searchable | QFileDevice::WriteOwner);
}

// A writable file in a protected folder is refused too, and the refusal then names the folder
// instead of the file. The last argument turns the name field into the end of the test's name, as
// in SaveRefusal.RefusesTheTargetAndStaysOpen/ReadOnlyFile, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    ConfigFileDialog, SaveRefusal,
    testing::Values(
        ProtectedTarget{"ReadOnlyFile", "locked.cfg", ReadOnly, "locked.cfg"},
        ProtectedTarget{"FileInAWriteProtectedFolder", "protected/old.cfg", Writable, "protected"},
        ProtectedTarget{"NewFileInAWriteProtectedFolder", "protected/new.cfg", {}, "protected"}),
    [](const testing::TestParamInfo<ProtectedTarget>& target) { return target.param.name; });

TEST_F(ConfigFileDialogTest, HelpButtonAndF1RunTheHelpCommand)
{
    Choose(FileChoice::Open, [](QWidget& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("help"))->click();
        QTest::keyClick(&dialog, Qt::Key_F1);
        static_cast<QDialog&>(dialog).reject();
    });
    // One request from the click and one from F1; both run the callback that Choose hands to the
    // chooser.
    EXPECT_EQ(helpRequests, 2);
}

} // namespace
} // namespace ndis
