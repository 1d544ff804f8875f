// The main window's file commands: loading, saving, the checks before a save and the prompt to
// save changes.
#include "app/early_load.h"
#include "app/main_dialog.h"
#include "config/queries.h"
#include "config/save_checks.h"
#include "config/text.h"
#include "dialogs/local_settings_dialog.h"
#include "helper/configuration_bytes.h"
#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "storage/read_target.h"
#include "storage/save_file.h"

#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ndis {

namespace {

constexpr std::string_view DriverFileName = "NDIS.CFG";

StringId FailedSaveMessage(SaveStatus status)
{
    switch (status) {
    case SaveStatus::NotRegularFile:
        return TextSaveNotRegularFile;
    case SaveStatus::CannotCreate:
        return TextSaveCannotOpen;
    case SaveStatus::Busy:
        return TextFileBeingWritten;
    case SaveStatus::LinkRefused:
        return TextLinkNotFollowed;
    default:
        return TextSaveError;
    }
}

// What the root helper can help with; a read-only file system or a full disk it cannot.
bool AccessDenied(const SaveResult& saved)
{
    return !saved.InPlace() && (saved.error == EACCES || saved.error == EPERM);
}

std::string SystemReason(int error)
{
    return ToCp1252ForMessage(QString::fromLocal8Bit(std::strerror(error)));
}

bool NamesDriverFile(std::string_view path)
{
    return path.size() >= DriverFileName.size() &&
           EqualsIgnoringCase(path.substr(path.size() - DriverFileName.size()), DriverFileName);
}

} // namespace

bool MainDialog::LoadCurrentFile(EarlyLoad* early)
{
    session.CurrentHost = nullptr;
    LoadResult loaded;
    if (std::optional<LoadedFile> read =
            early ? early->Take(session.Config.filePath) : std::nullopt) {
        notedPath = session.Config.filePath;
        notedTarget = read->identity;
        notedFile = std::move(read->file);
        session.Config = std::move(read->config);
        loaded = std::move(read->result);
    } else {
        notedPath = session.Config.filePath;
        loaded = LoadTarget(session.Config, notedTarget, &notedFile);
    }
    incompleteLoad.reset();
    if (loaded.incomplete) {
        incompleteLoad = IncompleteLoad{session.Config.filePath, notedTarget.file};
    }
    // Until the refill below the rows still show the names of the records the load released;
    // nothing but their painting reaches them while the report is up.
    if (!loaded.Clean()) {
        ShowMessage(Warn(std::move(loaded.report)));
    }
    partnerRows.Fill(session.Config);
    RefreshPartnerList();
    return loaded.Clean();
}

bool MainDialog::SaveCurrentFile()
{
    if (SavesOverIncompleteLoad()) {
        ShowMessage(Warn(FormatMessage(TextSaveOverIncompleteLoad, PathForMessage().c_str())));
        return false;
    }
    if (session.Config.hosts.empty()) {
        ShowMessage(Warn(FormatMessage(TextSaveWithoutPartner, PathForMessage().c_str())));
        return false;
    }
    if (!PreSaveChecks()) {
        return false;
    }
    std::optional<SaveResult> saved = SaveUnderLock();
    if (!saved) {
        return false;
    }
    if (saved->InPlace()) {
        NoteSavedFile(saved->saved, std::move(saved->file));
        ReportSaveShortfalls(*saved);
        return true;
    }
    if (AccessDenied(*saved) && platform.adminSave.Available()) {
        return OfferAdminSave();
    }
    ReportFailedSave(*saved);
    return false;
}

// `saved` is what the next save of this path expects to find, and `file` that file, held.
void MainDialog::NoteSavedFile(const TargetIdentity& saved, Descriptor file)
{
    notedPath = session.Config.filePath;
    notedTarget = saved;
    notedFile = std::move(file);
    session.Config.changed = false;
    if (NamesDriverFile(session.Config.filePath)) {
        session.SavedAsDriverFile = true;
        session.SavedDriverFilePath = session.Config.filePath;
    }
    UpdateStatusLine();
}

// The message names the system's reason under its first line: a permission is no full medium.
void MainDialog::ReportFailedSave(const SaveResult& saved)
{
    Message message = FormatMessage(FailedSaveMessage(saved.status), PathForMessage().c_str());
    if (saved.error != 0) {
        std::string& text = message.text;
        const std::size_t firstLineEnd = std::min(text.find('\n'), text.size());
        text.insert(firstLineEnd, "\n" + SystemReason(saved.error));
    }
    ShowMessage(Warn(std::move(message)));
}

// The user may not write the file or its folder: the root helper saves it, once the user has
// said so and polkit has authorised it. Whatever else happens, the changes stay in the editor.
bool MainDialog::OfferAdminSave()
{
    const std::string path = PathForMessage();
    if (ShowMessage(AskYesNo(FormatMessage(TextAdminSaveQuestion, path.c_str()))) !=
        MessageAnswer::Yes) {
        return false;
    }
    // The helper runs in root's home; a path the cwd cannot complete it refuses.
    std::error_code noCwd;
    const std::filesystem::path absolute =
        std::filesystem::absolute(session.Config.filePath, noCwd);
    const AdminSaveOutcome saved =
        platform.adminSave.Save(absolute.string(), approvedTarget, HelperBytes(session.Config));
    const std::string detail = ToCp1252ForMessage(FromFileSystem(saved.detail));
    switch (saved.result) {
    case AdminSaveResult::Saved:
        NoteAdminSavedFile();
        return true;
    case AdminSaveResult::SavedNotDurable:
        NoteAdminSavedFile();
        ShowMessage(Warn(FormatMessage(TextSaveNotDurable, path.c_str())));
        return true;
    case AdminSaveResult::SavedAttributesLost:
        NoteAdminSavedFile();
        ShowMessage(Warn(FormatMessage(TextSaveAttributesNotKept, path.c_str(), detail.c_str())));
        return true;
    case AdminSaveResult::NotAuthorised:
        ShowMessage(Warn(FormatMessage(TextAdminSaveNotAuthorised, path.c_str())));
        return false;
    case AdminSaveResult::Failed:
        break;
    }
    ShowMessage(Warn(FormatMessage(TextAdminSaveFailed, path.c_str(), detail.c_str())));
    return false;
}

// What the helper put in place, as the next save of this path finds it.
void MainDialog::NoteAdminSavedFile()
{
    const SaveTarget target = SaveTarget::Find(session.Config.filePath);
    Descriptor file = target.OpenForReading();
    TargetIdentity saved = target.Identify();
    if (file.Valid()) {
        saved.file = IdentifyOpenFile(file.Get());
    }
    NoteSavedFile(saved, std::move(file));
}

// The writers' lock is held only while the file is compared and saved. A file or folder changed
// or replaced since the last load or save of this path is replaced only when the user says so,
// and the question waits with the lock let go; the new file then takes its owner, mode and ACL
// from the file loaded, never from one put in its place. A path chosen with Save as was
// confirmed in the file selection. None when the user said No.
std::optional<SaveResult> MainDialog::SaveUnderLock()
{
    const bool chosen = session.Config.filePath != notedPath;
    TargetIdentity accepted = notedTarget;
    for (;;) {
        SaveTarget target = SaveTarget::Lock(session.Config.filePath, saveWait);
        const TargetIdentity now = target.Identify();
        // What a save with administrator rights may replace, should this save be refused.
        approvedTarget = now;
        if (chosen || target.Status() != TargetStatus::Found || !ChangedSince(accepted, now)) {
            ExpectedTarget expected = chosen ? ExpectAnyFile() : ExpectRead(now);
            // A file put in place of the one loaded gives the new one nothing of its own.
            expected.attributesFrom = chosen ? -1 : notedFile.Get();
            SaveResult saved = SaveConfiguration(session.Config, target, expected);
            if (saved.status != SaveStatus::Changed) {
                return saved;
            }
        }
        accepted = target.Identify();
        target.Unlock();
        const MessageAnswer answer = ShowMessage(
            AskYesNo(FormatMessage(TextFileChangedSinceRead, PathForMessage().c_str())));
        if (answer != MessageAnswer::Yes) {
            return std::nullopt;
        }
    }
}

// The path of the incomplete load, or another name of the same file.
bool MainDialog::SavesOverIncompleteLoad() const
{
    if (!incompleteLoad) {
        return false;
    }
    if (session.Config.filePath == incompleteLoad->path) {
        return true;
    }
    const FileIdentity target = NoteTarget(session.Config.filePath).file;
    return target.present && incompleteLoad->file.present &&
           target.device == incompleteLoad->file.device &&
           target.inode == incompleteLoad->file.inode;
}

// The save stands; what the user should know about it comes after the status line shows it.
void MainDialog::ReportSaveShortfalls(const SaveResult& saved)
{
    if (!saved.attributesNotKept.empty()) {
        ShowMessage(Warn(FormatMessage(TextSaveAttributesNotKept, PathForMessage().c_str(),
                                       saved.AttributesNotKeptText().c_str())));
    }
    if (saved.status == SaveStatus::SavedNotDurable) {
        ShowMessage(Warn(FormatMessage(TextSaveNotDurable, PathForMessage().c_str())));
    }
}

// The first failed check speaks; the user corrects it and saves again.
bool MainDialog::PreSaveChecks()
{
    const std::vector<SaveCheckFailure> failures = FailedSaveChecks(session.Config);
    if (failures.empty()) {
        return true;
    }
    const SaveCheckFailure& failure = failures.front();
    const SaveCheckRow& row = RowOf(failure.check);
    Message message = MessageOf(failure, session.Config);
    if (row.about == SaveCheckSubject::Local) {
        OfferLocalSettings(std::move(message), *LocalSettingsFieldNamed(row.field));
        return false;
    }
    // The partner concerned is selected, so that Modify opens it. The main window lists no
    // profiles to select: a profile's message says where to rename it.
    ShowMessage(Inform(std::move(message)));
    if (failure.partner) {
        SelectPartner(*failure.partner);
    }
    return false;
}

// Asks whether to enter a missing local value and, on OK, opens the local system settings on
// its field. Either way this save does not happen: the user saves again once it is entered.
void MainDialog::OfferLocalSettings(Message question, LocalSettingsField field)
{
    const MessageAnswer answer = ShowMessage(AskOkCancel(std::move(question)));
    if (answer == MessageAnswer::Ok) {
        focusRequest = LocalSettingsControl(field);
        OnLocalSettingsClicked();
        focusRequest = 0;
    }
}

// The list selects CurrentHost when it is refreshed.
void MainDialog::SelectPartner(HostRecord& partner)
{
    session.CurrentHost = &partner;
    RefreshPartnerList();
}

bool MainDialog::AskSaveChanges()
{
    if (!session.Config.changed) {
        return true;
    }
    const MessageAnswer answer =
        ShowMessage(AskYesNoCancel(FormatMessage(TextSaveQuestion, PathForMessage().c_str())));
    switch (answer) {
    case MessageAnswer::Yes:
        return SaveCurrentFile();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

std::optional<std::string> MainDialog::ChooseFile(FileChoice mode, HelpContext topic)
{
    const HelpContextScope helpContext(session, topic, HelpMainWindow);
    return platform.files.Choose(mode, session.Config.filePath, this);
}

void MainDialog::OnLoadClicked()
{
    if (!AskSaveChanges()) {
        return;
    }
    if (std::optional<std::string> path = ChooseFile(FileChoice::Open, HelpLoadFile)) {
        LoadChosenFile(std::move(*path));
    }
}

void MainDialog::OpenFile(const std::string& path)
{
    waitingFile = path;
    OpenWaitingFile();
}

// A window that has been left (hidden by the clean-up) opens nothing.
void MainDialog::OpenWaitingFile()
{
    if (!waitingFile || QApplication::activeModalWidget() || !isVisible()) {
        return;
    }
    const std::string path = std::move(*waitingFile);
    waitingFile.reset();
    if (AskSaveChanges()) {
        LoadChosenFile(path);
    }
}

void MainDialog::LoadChosenFile(std::string path)
{
    session.Config.filePath = std::move(path);
    LoadCurrentFile();
    UpdateStatusLine();
}

void MainDialog::OnSaveClicked()
{
    SaveCurrentFile();
}

void MainDialog::OnSaveAsClicked()
{
    if (!PreSaveChecks()) {
        return;
    }
    if (std::optional<std::string> path = ChooseFile(FileChoice::Save, HelpSaveFile)) {
        session.Config.filePath = std::move(*path);
        SaveCurrentFile();
        UpdateStatusLine();
    }
}

} // namespace ndis
