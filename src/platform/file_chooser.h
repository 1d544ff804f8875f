#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ndis {

enum class FileChoice {
    Open,
    Save,
};

// Choosing a configuration file to load from or save to. Paths are file-system bytes, as the
// configuration's filePath holds them.
class FileChooser
{
public:
    virtual ~FileChooser();
    // The chosen full path, or none when the user cancelled.
    virtual std::optional<std::string> Choose(FileChoice mode, const std::string& initialPath,
                                              QWidget* owner) = 0;
};

// A filter list in the table's form "Text|pattern|Text|pattern||" in Qt's form
// "Text (pattern);;Text (pattern)".
QString QtFileFilter(std::string_view tableFilter);

// QFileDialog with the filter of string 57600 and the default suffix "cfg". F1 runs
// `helpCommand`; the caller sets the help context for opening or saving before it asks.
class QtFileChooser : public FileChooser
{
public:
    explicit QtFileChooser(std::function<void()> helpCommand = {});
    std::optional<std::string> Choose(FileChoice mode, const std::string& initialPath,
                                      QWidget* owner) override;

private:
    std::function<void()> helpCommand;
};

} // namespace ndis
