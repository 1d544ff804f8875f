#pragma once

#include "storage/file_identity.h"

#include <QString>

#include <string>
#include <string_view>

namespace ndis {

enum class AdminSaveResult {
    Saved,
    SavedNotDurable,     // in place, but its folder could not be synced
    SavedAttributesLost, // in place; `detail` names what of the old file was not kept
    NotAuthorised,       // the user dismissed the authentication, or polkit refused it
    Failed,              // the helper refused or could not save; `detail` says why
};

struct AdminSaveOutcome
{
    AdminSaveResult result = AdminSaveResult::Failed;
    std::string detail;

    bool InPlace() const
    {
        return result == AdminSaveResult::Saved || result == AdminSaveResult::SavedNotDurable ||
               result == AdminSaveResult::SavedAttributesLost;
    }
};

// Saving a file the user may not write, with administrator rights: the root helper, started by
// pkexec, writes the bytes once polkit has authorised the user.
class AdminSave
{
public:
    virtual ~AdminSave();
    // Whether both the helper and pkexec are installed.
    virtual bool Available() const = 0;
    // Saves `bytes` (a whole configuration file) over `path` (absolute, file-system bytes) while
    // it still leads to the file and folder `noted`. The windows take no input meanwhile.
    virtual AdminSaveOutcome Save(const std::string& path, const TargetIdentity& noted,
                                  std::string_view bytes) = 0;
};

// The helper installed with the program, through pkexec from the PATH.
class PkexecAdminSave : public AdminSave
{
public:
    // `helper` defaults to HelperProgramFor the running program's folder.
    explicit PkexecAdminSave(QString helper = {});
    bool Available() const override;
    AdminSaveOutcome Save(const std::string& path, const TargetIdentity& noted,
                          std::string_view bytes) override;

private:
    QString helperProgram;
};

// The helper beside the program (the build tree), else where the install puts it.
QString HelperProgramFor(const QString& programDir);

} // namespace ndis
