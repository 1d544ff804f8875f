#include "storage/read_target.h"

#include "resources/string_ids.h"
#include "resources/strings.h"

#include <cerrno>

namespace ndis {

FileContentResult ReadTarget(const SaveTarget& target, FileContent& content, TargetIdentity& read)
{
    content.size = 0;
    read = {};
    if (target.Status() != TargetStatus::Found) {
        content.error = target.Status() == TargetStatus::LinkRefused ? EACCES : target.Error();
        return FileContentResult::CannotOpen;
    }
    read = target.Identify();
    read.file = {};
    const Descriptor file = target.OpenForReading();
    if (!file.Valid()) {
        content.error = errno;
        return FileContentResult::CannotOpen;
    }
    read.file = IdentifyOpenFile(file.Get());
    return ReadOpenFileContent(file.Get(), content);
}

LoadResult LoadFromTarget(Configuration& config, const SaveTarget& target, FileContent& content,
                          TargetIdentity& read)
{
    const FileContentResult opened = ReadTarget(target, content, read);
    LoadResult loaded = LoadConfigurationContent(config, opened, content);
    if (target.Status() == TargetStatus::LinkRefused) {
        loaded.reportTextId = TextLinkNotFollowed;
        loaded.report = FormatString(TextLinkNotFollowed, config.filePath.c_str());
        loaded.systemError = 0;
    }
    return loaded;
}

LoadResult LoadTarget(Configuration& config, TargetIdentity& read)
{
    FileContent content;
    return LoadFromTarget(config, SaveTarget::Find(config.filePath), content, read);
}

} // namespace ndis
