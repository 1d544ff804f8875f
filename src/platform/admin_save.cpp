/*
 * Saves through a separate helper process that pkexec starts with raised rights. Save passes the
 * path and the noted identities as arguments and the configuration on standard input, then waits
 * while the windows repaint. The exit status decides the result and the helper's line on standard
 * error supplies its text. Call Available first to learn whether both programs are there.
 */
#include "platform/admin_save.h"

#include "helper/helper_exit.h"
#include "helper/helper_request.h"
#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ndis {

namespace {

const QString HelperName = QStringLiteral("ndiscfg-save-helper");
const QString Pkexec = QStringLiteral("pkexec");
// pkexec's own ends: the user dismissed the authentication, or it was refused (or pkexec failed).
constexpr int PkexecDismissed = 126;
constexpr int PkexecRefused = 127;
constexpr int PaintInterval = 50; // milliseconds

// The helper's one line on standard error, without its name.
std::string HelperLine(QProcess& process)
{
    std::string line = process.readAllStandardError().trimmed().toStdString();
    const std::size_t colon = line.find(": ");
    // "ndiscfg-save-helper: saved /a/ndis.cfg" has its colon at 19, so 21 characters go and "saved
    // /a/ndis.cfg" stays. Text that does not start with the helper's name is kept whole.
    if (line.starts_with(HelperName.toStdString()) && colon != std::string::npos) {
        line.erase(0, colon + 2);
    }
    return line;
}

AdminSaveOutcome OutcomeOf(int status, std::string line)
{
    switch (status) {
    case static_cast<int>(HelperExit::Saved):
        return {AdminSaveResult::Saved, std::move(line)};
    case static_cast<int>(HelperExit::SavedNotDurable):
        return {AdminSaveResult::SavedNotDurable, std::move(line)};
    case static_cast<int>(HelperExit::SavedAttributesLost): {
        // The last mark counts, as the path earlier in the line may contain the same characters.
        // Only the attribute list is handed on, or the whole line if there is no mark.
        const std::size_t mark = line.rfind(NotKeptMark);
        return {AdminSaveResult::SavedAttributesLost,
                mark == std::string::npos ? line : line.substr(mark + NotKeptMark.size())};
    }
    case PkexecDismissed:
    case PkexecRefused:
        return {AdminSaveResult::NotAuthorised, std::move(line)};
    // The helper's refusals and failures all end here; only the line tells them apart.
    default:
        return {AdminSaveResult::Failed, std::move(line)};
    }
}

} // namespace

AdminSave::~AdminSave() = default;

QString HelperProgramFor(const QString& programDir)
{
    const QDir program(programDir);
    const QString beside = program.filePath(HelperName);
    // A helper in the program's own folder wins over the one at the relative path set when
    // building.
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(
        program.filePath(QStringLiteral(NDISCFG_HELPER_FROM_PROGRAM "/") + HelperName));
}

PkexecAdminSave::PkexecAdminSave(QString helper)
    : helperProgram(helper.isEmpty() ? HelperProgramFor(QCoreApplication::applicationDirPath())
                                     : std::move(helper))
{
}

bool PkexecAdminSave::Available() const
{
    return QFileInfo(helperProgram).isExecutable() &&
           !QStandardPaths::findExecutable(Pkexec).isEmpty();
}

AdminSaveOutcome PkexecAdminSave::Save(const std::string& path, const TargetIdentity& noted,
                                       std::string_view bytes)
{
    // pkexec takes the program to run first, then that program's arguments in the order
    // ParseHelperRequest expects.
    QStringList arguments{helperProgram};
    for (const std::string& argument : HelperArguments(path, noted)) {
        arguments << FromFileSystem(argument);
    }
    QProcess process;
    process.start(QStandardPaths::findExecutable(Pkexec), arguments);
    if (!process.waitForStarted()) {
        return {AdminSaveResult::Failed, process.errorString().toStdString()};
    }
    process.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The helper reads to the end of its input, so without this it would wait for ever. QProcess
    // closes the channel only after the queued bytes are written.
    process.closeWriteChannel();
    // The desktop's authentication agent asks meanwhile. The windows keep painting, but nothing
    // reaches them, neither the user's input nor a second start's request, until the answer is in.
    while (!process.waitForFinished(PaintInterval) && process.state() != QProcess::NotRunning) {
        // waitForFinished also returns false for a process that is already over, so the loop
        // checks the state as well.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
    // After a crash the exit code means nothing, so it must not reach OutcomeOf.
    if (process.exitStatus() != QProcess::NormalExit) {
        return {AdminSaveResult::Failed, process.errorString().toStdString()};
    }
    return OutcomeOf(process.exitCode(), HelperLine(process));
}

} // namespace ndis
