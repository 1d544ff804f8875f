#pragma once

#include "platform/file_chooser.h"
#include "platform/message_boxes.h"

#include <QFileDialog>

#include <functional>
#include <string>

namespace ndis {

// The file selection for loading and saving the configuration: Qt's own file dialog (not the
// desktop's, so that F1 and the Help button reach the program's help) with the filter of
// TextFileFilter, the first filter selected, and the default suffix "cfg". The directory of the
// chosen path must exist; the file itself need not. Saving also refuses a read-only file and a
// folder that cannot be written, and asks before replacing a file.
class ConfigFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    ConfigFileDialog(FileChoice choice, const std::string& initialPath, QWidget* owner,
                     MessageBoxes& messageBoxes, std::function<void()> help);

    // The chosen file in the file system's bytes; empty before the dialog was accepted.
    std::string ChosenPath() const;

    void accept() override;

private:
    void AddHelp();
    // Why the chosen file cannot be taken, or an empty text when it can.
    QString Refusal(const QString& path) const;

    FileChoice mode;
    MessageBoxes& messages;
    std::function<void()> helpCommand;
};

// The real file selection behind the seam; its refusals are shown through `messages`. The caller
// sets the help context for loading or saving before it asks; the help command shows that topic.
class ConfigFileChooser : public FileChooser
{
public:
    ConfigFileChooser(MessageBoxes& messageBoxes, std::function<void()> help);
    std::optional<std::string> Choose(FileChoice mode, const std::string& initialPath,
                                      QWidget* owner) override;

private:
    MessageBoxes& messages;
    std::function<void()> helpCommand;
};

} // namespace ndis
