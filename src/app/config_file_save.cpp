#include "app/config_file_save.h"

#include "platform/qt_text.h"
#include "config/writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ndis {

namespace {

class SaveFileSink : public OutputSink
{
public:
    explicit SaveFileSink(QSaveFile& target) : file(target) {}

    bool Write(std::string_view bytes) override
    {
        const auto size = static_cast<qint64>(bytes.size());
        return file.write(bytes.data(), size) == size;
    }

    bool Flush() override { return file.flush(); }

private:
    QSaveFile& file;
};

} // namespace

SaveResult SaveConfigurationFile(Configuration& config, const std::string& path)
{
    const QString fileName = FromFileSystem(path);
    const bool replacing = QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    // Writing over the target in place when no new file can be made beside it would give up the
    // whole point: refuse instead, as for any target that cannot be opened.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveResult::CannotOpen;
    }
    if (!replacing && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return SaveResult::CannotOpen;
    }
    SaveFileSink sink(file);
    if (!WriteConfiguration(config, sink)) {
        file.cancelWriting();
        return SaveResult::WriteFailed;
    }
    return file.commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}

} // namespace ndis
