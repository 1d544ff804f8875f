#include "app/early_load.h"

#include "storage/read_target.h"

#include <exception>
#include <utility>

namespace ndis {

namespace {

LoadedFile ReadFile(const std::string& path)
{
    LoadedFile file;
    file.config.filePath = path;
    file.result = LoadTarget(file.config, file.identity, &file.file);
    return file;
}

} // namespace

void EarlyLoad::Begin(std::string path)
{
    begunPath = std::move(path);
    try {
        reading = std::async(std::launch::async, ReadFile, begunPath);
    } catch (const std::exception&) {
        // No thread to be had: the start reads the file itself.
        reading = {};
    }
}

std::optional<LoadedFile> EarlyLoad::Take(const std::string& path)
{
    if (!reading.valid()) {
        return std::nullopt;
    }
    try {
        LoadedFile file = reading.get();
        if (path == begunPath) {
            return file;
        }
    } catch (const std::exception&) {
        // The start reads the file itself and meets the same trouble there.
    }
    return std::nullopt;
}

} // namespace ndis
