#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ndis {

enum class FileChoice {
    Open,
    Save,
};

// Choosing a configuration file to load from or save to; the real one is the configuration file
// dialog's chooser. Paths are file-system bytes, as the configuration's filePath holds them.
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

} // namespace ndis
