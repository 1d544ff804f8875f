/*
 * Reads a target's bytes through one descriptor and hands them to the configuration loader.
 * LoadTarget finds the target, and LoadFromTarget runs ReadTarget and then LoadTargetContent on
 * the same content.
 */
#include "storage/read_target.h"

#include "resources/string_ids.h"
#include "resources/strings.h"

#include <cerrno>
#include <utility>

namespace ndis {

FileContentResult ReadTarget(const SaveTarget& target, FileContent& content, TargetIdentity& read,
                             Descriptor* keep)
{
    // Cleared first, so that an early return leaves nothing from a previous read.
    content.size = 0;
    read = {};
    if (keep) {
        *keep = Descriptor();
    }
    if (target.Status() != TargetStatus::Found) {
        content.error = target.Status() == TargetStatus::LinkRefused ? EACCES : target.Error();
        return FileContentResult::CannotOpen;
    }
    read = target.Identify();
    // The file seen by name may be replaced before it is opened, so only the folder and name are
    // kept from that look.
    read.file = {};
    Descriptor file = target.OpenForReading();
    if (!file.Valid()) {
        content.error = errno;
        return FileContentResult::CannotOpen;
    }
    // Taken before the bytes are read, so a write during the read can still show up as a
    // difference later.
    read.file = IdentifyOpenFile(file.Get());
    const FileContentResult result = ReadOpenFileContent(file.Get(), content);
    // Handed over even when reading failed; without `keep` it closes on return.
    if (keep) {
        *keep = std::move(file);
    }
    return result;
}

LoadResult LoadTargetContent(Configuration& config, const SaveTarget& target,
                             FileContentResult opened, const FileContent& content,
                             ReadObserver* observer)
{
    LoadResult loaded = LoadConfigurationContent(config, opened, content, observer);
    // The loader saw only a failed open with EACCES, so its report is replaced here.
    if (target.Status() == TargetStatus::LinkRefused) {
        loaded.report = FormatMessage(TextLinkNotFollowed, config.filePath.c_str());
        loaded.systemError = 0;
    }
    return loaded;
}

LoadResult LoadFromTarget(Configuration& config, const SaveTarget& target, FileContent& content,
                          TargetIdentity& read, Descriptor* keep)
{
    return LoadTargetContent(config, target, ReadTarget(target, content, read, keep), content);
}

LoadResult LoadTarget(Configuration& config, TargetIdentity& read, Descriptor* keep)
{
    FileContent content;
    return LoadFromTarget(config, SaveTarget::Find(config.filePath), content, read, keep);
}

} // namespace ndis
