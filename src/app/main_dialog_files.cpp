// The main window's file commands: loading, saving, the checks before a save and the prompt to
// save changes.
#include "app/main_dialog.h"

#include "app/config_file_save.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"
#include "resources/local_settings_template.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace ndis {

namespace {

constexpr std::string_view DriverFileName = "NDIS.CFG";

bool NamesDriverFile(std::string_view path)
{
    return path.size() >= DriverFileName.size() &&
           EqualsIgnoringCase(path.substr(path.size() - DriverFileName.size()), DriverFileName);
}

} // namespace

bool MainDialog::LoadCurrentFile()
{
    session.CurrentHost = nullptr;
    std::string report;
    int reportTextId = 0;
    const bool loaded = LoadConfiguration(session.Config, report, &reportTextId);
    if (!loaded) {
        ShowMessage(reportTextId, report, MessageIcon::Exclamation);
    }
    RefreshPartnerList();
    return loaded;
}

bool MainDialog::SaveCurrentFile()
{
    if (session.Config.hosts.empty()) {
        ShowMessage(TextSaveWithoutPartner,
                    FormatString(TextSaveWithoutPartner, PathForMessage().c_str()),
                    MessageIcon::Exclamation);
        return false;
    }
    if (!PreSaveChecks()) {
        return false;
    }
    switch (SaveConfigurationFile(session.Config, session.Config.filePath)) {
    case SaveResult::CannotOpen:
        ShowMessage(TextSaveCannotOpen, FormatString(TextSaveCannotOpen, PathForMessage().c_str()),
                    MessageIcon::Exclamation);
        return false;
    case SaveResult::WriteFailed:
        ShowMessage(TextSaveError, FormatString(TextSaveError, PathForMessage().c_str()),
                    MessageIcon::Exclamation);
        return false;
    case SaveResult::Saved:
        break;
    }
    session.Config.changed = false;
    if (NamesDriverFile(session.Config.filePath)) {
        session.SavedAsDriverFile = true;
        session.SavedDriverFilePath = session.Config.filePath;
    }
    UpdateStatusLine();
    return true;
}

bool MainDialog::PreSaveChecks()
{
    const SystemSettings& local = session.Config.system;
    if (AnyHostNeeds(session.Config, ProtoX25) && local.x121Address.empty()) {
        return OfferLocalSettings(TextEnterX121AddressQuestion, LocalX121Address);
    }
    if (AnyHostNeeds(session.Config, ProtoPpp) && local.pppId.empty()) {
        return OfferLocalSettings(TextEnterPppIdQuestion, LocalPppId);
    }
    return CheckChannelLimit();
}

// Asks whether to enter a missing local value and, on OK, opens the local system settings on
// its field. Either way this save does not happen: the user saves again once it is entered.
bool MainDialog::OfferLocalSettings(int question, int focusControl)
{
    const MessageAnswer answer = ShowMessage(question, StringText(question), MessageIcon::Question,
                                             MessageButtons::OkCancel, MessageAnswer::Ok);
    if (answer == MessageAnswer::Ok) {
        focusRequest = focusControl;
        OnLocalSettingsClicked();
        focusRequest = 0;
    }
    return false;
}

bool MainDialog::CheckChannelLimit()
{
    const std::optional<ChannelLimitViolation> violation =
        FindChannelLimitViolation(session.Config);
    if (!violation) {
        return true;
    }
    const std::string& profile = violation->profile->name;
    const std::string text =
        FormatString(TextChannelLimitReport, profile.c_str(), violation->host->name.c_str(),
                     profile.c_str(), static_cast<int>(violation->profile->maxConn),
                     static_cast<int>(session.Config.system.numChannel)) +
        FormatString(TextChannelLimitAdvice, profile.c_str());
    ShowMessage(TextChannelLimitReport, text, MessageIcon::Information);
    session.CurrentHost = violation->host;
    RefreshPartnerList();
    return false;
}

bool MainDialog::AskSaveChanges()
{
    if (!session.Config.changed) {
        return true;
    }
    const MessageAnswer answer =
        ShowMessage(TextSaveQuestion, FormatString(TextSaveQuestion, PathForMessage().c_str()),
                    MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Cancel);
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
        session.Config.filePath = std::move(*path);
        LoadCurrentFile();
        UpdateStatusLine();
    }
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
