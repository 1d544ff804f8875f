#pragma once

#include "config/model.h"
#include "config/queries.h"
#include "storage/descriptor.h"
#include "storage/file_identity.h"

#include <future>
#include <optional>
#include <string>

namespace ndis {

// A configuration file as read at start, with the file read and its folder.
struct LoadedFile
{
    Configuration config;
    LoadResult result;
    TargetIdentity identity;
    Descriptor file; // the file read, kept for the attributes of the save that replaces it
};

// Reads the configuration file on a thread of its own while the program starts: setting up the
// main window takes about as long as reading ten thousand partners, and neither needs the other.
class EarlyLoad
{
public:
    EarlyLoad() = default;
    EarlyLoad(const EarlyLoad&) = delete;
    EarlyLoad& operator=(const EarlyLoad&) = delete;

    // Starts reading `path`, exactly as the window's own load would.
    void Begin(std::string path);
    // Waits for the reading begun; the file when it was begun for `path`, else none, and then
    // the caller reads the file itself. A second call gives none.
    std::optional<LoadedFile> Take(const std::string& path);

private:
    std::string begunPath;
    std::future<LoadedFile> reading; // from std::async: ending it waits for the reading
};

} // namespace ndis
