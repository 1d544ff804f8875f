#pragma once

#include "app/partner_list_model.h"
#include "config/local_settings_rules.h"
#include "dialogs/editors.h"
#include "gui/dialog_builder.h"
#include "gui/help_context.h"
#include "gui/session.h"
#include "platform/platform.h"
#include "storage/descriptor.h"
#include "storage/file_identity.h"
#include "storage/save_target.h"

#include <QSize>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QListView;
class QPushButton;

namespace ndis {

class EarlyLoad;
class PartnerFindBox;
struct SaveResult;

// What the main window runs while it initialises that depends on the machine it runs on; tests
// give their own. The configuration file's path is settled before, at the start.
struct MainDialogStart
{
    std::function<void(ControllerInventory&)> discoverControllers;
    // How long a save waits for another program writing the file.
    std::chrono::milliseconds saveWait = DefaultLockWait;
};

// The dialogs the main window opens for partners and for the local system settings. A missing
// one leaves its buttons disabled: the program is built and run before every dialog exists.
struct MainDialogEditors
{
    PartnerEditor* partners = nullptr;
    LocalSettingsEditor* settings = nullptr;
};

// The program's one long-lived window (template 132): the partner list, the file commands, the
// status line, and OK and Cancel to leave. It is modeless; every window it opens is modal.
class MainDialog : public TemplateDialog
{
    Q_OBJECT

public:
    MainDialog(Session& appSession, Platform seams, const MainDialogStart& start,
               MainDialogEditors dialogEditors = {});
    // Releases what the window itself holds; leaving and its clean-up run from OK and Cancel.
    ~MainDialog() override;

    // The steps right after creation: the caption, the load of filePath and the status line.
    // The file is taken from `early` when it was read there for that path.
    void LoadAtStart(EarlyLoad* early = nullptr);

    // Another start of the program was given this file: it is loaded as "Load settings from"
    // loads a chosen one, asking first to save changes. While one of this window's dialogs is
    // open the file waits until the last of them closes, as the user is in the middle of it;
    // a later start's file replaces a waiting one.
    void OpenFile(const std::string& path);

signals:
    // The window has ended; the program is to leave its event loop with this code.
    void QuitRequested(int exitCode);

protected:
    // Cancel, Esc and the window's Close command.
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RefreshPartnerList();
    void UpdateStatusLine();
    void UpdateButtonStates();
    bool LoadCurrentFile(EarlyLoad* early = nullptr);
    bool SaveCurrentFile();
    bool SavesOverIncompleteLoad() const;
    bool PreSaveChecks();
    bool AskSaveChanges();
    void CloseOrRestart();
    void MainDialogCleanup();

    void BindControls();
    void ConnectControls();
    void AddShortcuts();
    void PlaceOnScreen();

    void OnOkClicked();
    void OnHelpClicked();
    void OnNewClicked();
    void OnDeleteClicked();
    void OnModifyClicked();
    void OnLocalSettingsClicked();
    void OnLoadClicked();
    void LoadChosenFile(std::string path);
    void OpenWaitingFile();
    void OnSaveClicked();
    void OnSaveAsClicked();
    void OnAboutClicked();
    void OnPartnerListSelectionChanged();
    void OnPartnerListFocusIn();
    void OnPartnerListFocusOut();

    // The find box: typing selects the first partner whose name or address holds the text,
    // Enter and F3 the next one, from the top again after the last.
    void OnFindClicked();
    void OnFindNextClicked();
    void OnFindTextEdited(const QString& text);
    void OnFindClosed();
    void FindPartnerFrom(int row, const QString& text);

    MessageAnswer ShowMessage(const MessageBox& box);
    std::string PathForMessage() const;
    std::optional<std::string> ChooseFile(FileChoice mode, HelpContext topic);
    void RunPartnerEditor(HostRecord* partner);
    void OfferLocalSettings(Message question, LocalSettingsField field);
    // Every check that names a partner selects it through here.
    void SelectPartner(HostRecord& partner);
    void ShowCommittedPartner();
    void SelectRow(int row);
    int SelectedRow() const;
    std::optional<SaveResult> SaveUnderLock();
    void NoteSavedFile(const TargetIdentity& saved, Descriptor file);
    void NoteAdminSavedFile();
    void ReportSaveShortfalls(const SaveResult& saved);
    void ReportFailedSave(const SaveResult& saved);
    bool OfferAdminSave();

    Session& session;
    Platform platform;
    MainDialogEditors editors;
    std::chrono::milliseconds saveWait;
    // The control the local system settings dialog is to focus while the checks send the user
    // there; 0 otherwise.
    int focusRequest = 0;

    QPushButton* okButton = nullptr;
    QPushButton* modifyButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* saveAsButton = nullptr;
    QLabel* fileText = nullptr;
    QLabel* changedText = nullptr;
    QListView* partnerList = nullptr;
    PartnerListModel partnerRows;
    PartnerFindBox* findBox = nullptr;

    // The outer size the window was last placed by, and whether that was its framed size.
    QSize placedBySize;
    bool framePlaced = false;

    // filePath and what it and its folder were when it was last loaded or saved, so that a save
    // can tell whether someone else has changed or replaced the file or the folder since.
    std::string notedPath;
    TargetIdentity notedTarget;
    Descriptor notedFile; // the file itself, held: the next save takes its attributes
    // What filePath led to when a save last agreed to replace it.
    TargetIdentity approvedTarget;

    // The file of the last load when memory ran out while it was read: what was loaded is less
    // than the file holds, so it is never saved over that file.
    struct IncompleteLoad
    {
        std::string path;
        FileIdentity file;
    };
    std::optional<IncompleteLoad> incompleteLoad;

    // The file a later start gave while a dialog was open.
    std::optional<std::string> waitingFile;
};

} // namespace ndis
