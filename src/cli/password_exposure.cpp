/*
 * Tells whether a stored PPP password lies in a file open to other readers.
 */
#include "cli/password_exposure.h"

#include <sys/stat.h>

#include <algorithm>

namespace ndis {

bool PasswordReadableByOthers(const Configuration& config, const std::string& path)
{
    const bool holdsPassword =
        std::any_of(config.hosts.begin(), config.hosts.end(),
                    [](const HostRecord& host) { return !host.pppPassword.empty(); });
    struct stat status;
    // The file is looked up only for a password; a failed stat gives false.
    return holdsPassword && ::stat(path.c_str(), &status) == 0 &&
           (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

} // namespace ndis
