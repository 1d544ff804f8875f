/*
 * Runs Qt's file dialog and hands back the picked path as file-system bytes, or nothing. Choose
 * builds a new dialog for each call and runs it modally; pressing the accept button reaches
 * accept, which puts the name through Refusal and either warns and stays open or lets Qt finish.
 * ChosenPath is read only after that, since it depends on the dialog's result.
 */
#include "platform/config_file_dialog.h"

#include "platform/qt_text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace ndis {

ConfigFileDialog::ConfigFileDialog(FileChoice choice, const std::string& initialPath,
                                   QWidget* owner, MessageBoxes& messageBoxes,
                                   std::function<void()> help)
    : QFileDialog(owner), mode(choice), messages(messageBoxes), helpCommand(std::move(help))
{
    setObjectName(QStringLiteral("configFileDialog"));
    // Set before the other properties and before AddHelp, which searches for the button box among
    // Qt's own child widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode == FileChoice::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The file to load need not exist: loading then reports that it cannot be opened.
    setFileMode(QFileDialog::AnyFile);
    // Splitting yields at least one entry, even for an empty text, so constFirst below is valid.
    const QStringList filters =
        QtFileFilter(StringText(TextFileFilter)).split(QStringLiteral(";;"));
    setNameFilters(filters);
    selectNameFilter(filters.constFirst());
    // Qt adds this to a typed name without a dot, so "site" is checked and returned as "site.cfg".
    setDefaultSuffix(QStringLiteral("cfg"));
    const QFileInfo initialFile(FromFileSystem(initialPath));
    // The folder is set first, so that the bare file name is then looked up there: "/a/b.cfg"
    // gives "/a" and "b.cfg".
    setDirectory(initialFile.absolutePath());
    selectFile(initialFile.fileName());
    AddHelp();
}

void ConfigFileDialog::AddHelp()
{
    // Calling an empty function would throw, so without a command there is neither button nor
    // shortcut.
    if (!helpCommand) {
        return;
    }
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        help->setObjectName(QStringLiteral("help"));
        connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { helpCommand(); });
    }
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // Holding F1 down asks for help once, not repeatedly.
    f1->setAutoRepeat(false);
    connect(f1, &QShortcut::activated, this, [this] { helpCommand(); });
}

std::string ConfigFileDialog::ChosenPath() const
{
    if (result() != QDialog::Accepted || selectedFiles().isEmpty()) {
        return {};
    }
    return ToFileSystem(selectedFiles().constFirst());
}

// Returning without calling the base class keeps the dialog open, so the user can correct the
// name. The refusal comes before Qt's question about replacing a file, so nobody confirms a
// replacement that is then refused.
void ConfigFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    // A folder typed into the name field is opened by the dialog itself.
    if (!chosen.isEmpty() && !QFileInfo(chosen.constFirst()).isDir()) {
        const QString refusal = Refusal(chosen.constFirst());
        if (!refusal.isEmpty()) {
            // The message holds Windows-1252 text, which Show decodes again, hence the conversion
            // from Unicode.
            messages.Show(Warn({NoTableText, ToCp1252ForMessage(refusal)}), this);
            return;
        }
    }
    QFileDialog::accept();
}

// The folder is tested in both modes, the write permissions only for saving. Opening a missing
// "/a/x.cfg" therefore passes as long as "/a" is a folder.
QString ConfigFileDialog::Refusal(const QString& path) const
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        return TranslatedText("The folder %1 does not exist.").arg(folder.absoluteFilePath());
    }
    if (mode == FileChoice::Open) {
        return {};
    }
    if (file.exists() && !file.isWritable()) {
        return TranslatedText("%1 is read-only and cannot be replaced.")
            .arg(file.absoluteFilePath());
    }
    // Even a writable file cannot be replaced in a write-protected folder: the new file is made
    // beside it.
    if (!folder.isWritable()) {
        return TranslatedText("The folder %1 is write-protected.").arg(folder.absoluteFilePath());
    }
    return {};
}

// Keeps a reference to the message boxes, which must outlive the chooser.
ConfigFileChooser::ConfigFileChooser(MessageBoxes& messageBoxes, std::function<void()> help)
    : messages(messageBoxes), helpCommand(std::move(help))
{
}

std::optional<std::string> ConfigFileChooser::Choose(FileChoice mode,
                                                     const std::string& initialPath, QWidget* owner)
{
    ConfigFileDialog dialog(mode, initialPath, owner, messages, helpCommand);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::string chosen = dialog.ChosenPath();
    // An accepted dialog without a file counts as cancelled, so callers never receive an empty
    // path.
    return chosen.empty() ? std::nullopt : std::optional<std::string>(std::move(chosen));
}

} // namespace ndis
