// The seam to the root helper, with a pkexec of the test's own that runs the helper as it is
// given, and a helper that notes what it got and answers as it is told.
#include "platform/admin_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace ndis {
namespace {

// The shell replaces itself with the command it was given, so the helper's exit status, standard
// input and error output pass straight between helper and seam.
const char* const FakePkexec = "#!/bin/sh\nexec \"$@\"\n";
// One argument goes on each line of a file, all of standard input into another, then the wanted
// line to standard error. Since cat reads to the end of input, the helper answers only after the
// seam has closed its end of the pipe.
const char* const FakeHelper = "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$FAKE_HELPER_DIR/arguments\"\n"
                               "cat > \"$FAKE_HELPER_DIR/input\"\n"
                               "printf '%s\\n' \"$FAKE_HELPER_LINE\" >&2\n"
                               "exit \"$FAKE_HELPER_STATUS\"\n";

class AdminSaveSeam : public testing::Test
{
protected:
    void SetUp() override
    {
        Write("pkexec", FakePkexec);
        Write("ndiscfg-save-helper", FakeHelper);
        savedPath = qgetenv("PATH");
        // The folder goes in front of the old PATH, so the fake pkexec is found before a real one,
        // while sh and cat are still found behind it.
        qputenv("PATH", QFile::encodeName(folder.path()) + ":" + savedPath);
        qputenv("FAKE_HELPER_DIR", QFile::encodeName(folder.path()));
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // A failed ASSERT_TRUE leaves only this function, not SetUp. The owner's execute permission is
    // what lets both scripts be started as programs.
    void Write(const QString& name, const char* script) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }
    std::string Read(const QString& name) const
    {
        QFile file(folder.filePath(name));
        // A file that cannot be opened reads as "-", which keeps a helper that never ran apart
        // from one that received nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "-";
    }
    // The status and line reach the fake helper through the environment it inherits, so they must
    // be set before the seam starts it.
    AdminSaveOutcome Save(int status, const char* line, const std::string& bytes = "bytes")
    {
        qputenv("FAKE_HELPER_STATUS", QByteArray::number(status));
        qputenv("FAKE_HELPER_LINE", line);
        PkexecAdminSave seam(folder.filePath(QStringLiteral("ndiscfg-save-helper")));
        TargetIdentity noted;
        noted.file = {true, 8, 21};
        noted.folder = {true, 8, 20, "/etc/ndis"};
        return seam.Save("/etc/ndis/ndis.cfg", noted, bytes);
    }

    QTemporaryDir folder;
    QByteArray savedPath;
};

TEST_F(AdminSaveSeam, HandsTheHelperThePathWhatWasLoadedAndEveryByte)
{
    // More than a pipe holds, so the writing goes on while the helper reads.
    const std::string bytes(3 << 20, 'x');
    EXPECT_EQ(Save(0, "ndiscfg-save-helper: saved /etc/ndis/ndis.cfg", bytes).result,
              AdminSaveResult::Saved);
    // The file's pair of numbers comes before the folder's: {true, 8, 21} becomes "8:21" and
    // {true, 8, 20} becomes "8:20". The folder's path is not handed over.
    EXPECT_EQ(Read("arguments"), "/etc/ndis/ndis.cfg\n8:21\n8:20\n");
    EXPECT_EQ(Read("input"), bytes);
}

TEST_F(AdminSaveSeam, TellsTheOutcomesApart)
{
    struct Case
    {
        int status;
        const char* line;
        AdminSaveResult result;
        std::string detail;
    };
    // The helper's own name is cut from the front of its lines, while a line without it, as for
    // 126 and 127, is kept whole. The path in the case for 7 itself contains "; not kept: ", so
    // the detail must start after the last such mark: "owner, ACL", not "y; not kept: owner, ACL".
    for (const Case& c : {
             Case{6, "ndiscfg-save-helper: saved /x, but its folder could not be synced: EIO",
                  AdminSaveResult::SavedNotDurable,
                  "saved /x, but its folder could not be synced: EIO"},
             Case{7, "ndiscfg-save-helper: saved /x; not kept: y; not kept: owner, ACL",
                  AdminSaveResult::SavedAttributesLost, "owner, ACL"},
             Case{126, "Error executing command as another user: Request dismissed",
                  AdminSaveResult::NotAuthorised,
                  "Error executing command as another user: Request dismissed"},
             Case{127, "Error executing command as another user: Not authorized",
                  AdminSaveResult::NotAuthorised,
                  "Error executing command as another user: Not authorized"},
             Case{4, "ndiscfg-save-helper: not saved: /x or its folder was replaced",
                  AdminSaveResult::Failed, "not saved: /x or its folder was replaced"},
         }) {
        SCOPED_TRACE(c.status);
        const AdminSaveOutcome outcome = Save(c.status, c.line);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.detail, c.detail);
    }
}

TEST_F(AdminSaveSeam, IsAvailableOnlyWithHelperAndPkexec)
{
    EXPECT_TRUE(
        PkexecAdminSave(folder.filePath(QStringLiteral("ndiscfg-save-helper"))).Available());
    EXPECT_FALSE(PkexecAdminSave(folder.filePath(QStringLiteral("missing"))).Available());
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("pkexec"))));
    // The old PATH has to go as well, or a pkexec installed on the machine would still be found.
    // TearDown puts it back.
    qputenv("PATH", QFile::encodeName(folder.path()));
    EXPECT_FALSE(
        PkexecAdminSave(folder.filePath(QStringLiteral("ndiscfg-save-helper"))).Available());
}

} // namespace
} // namespace ndis
