#pragma once

#include "config/model.h"
#include "config/queries.h"
#include "storage/file_identity.h"

#include <future>
#include <optional>
#include <string>

namespace ndis {

// A configuration file as read at start, with what was noted of the file and its folder before
// the reading.
struct LoadedFile
{
    Configuration config;
    LoadResult result;
    TargetIdentity identity;
};

// Reads the configuration file on a thread of its own while the program starts: setting up the
// main window takes about as long as reading ten thousand partners, and neither needs the other.
class EarlyLoad
{
public:
    EarlyLoad() = default;
    EarlyLoad(const EarlyLoad&) = delete;
    EarlyLoad& operator=(const EarlyLoad&) = delete;

    // Starts reading `path`, exactly as LoadConfiguration would, noting the file first.
    void Begin(std::string path);
    // Waits for the reading begun; the file when it was begun for `path`, else none, and then
    // the caller reads the file itself. A second call gives none.
    std::optional<LoadedFile> Take(const std::string& path);

private:
    std::string begunPath;
    std::future<LoadedFile> reading; // from std::async: ending it waits for the reading
};

} // namespace ndis
