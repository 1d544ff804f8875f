#pragma once

// Records for tests, made as the editor makes new ones. Standard C++ and the core only, so the
// core's tests use it as well as the windows' tests.
#include "config/model.h"

#include <string_view>

namespace ndis {

// A new partner at the end of the list, as InitHostRecord leaves it, under `name`; a test sets
// what else it needs on the record returned.
inline HostRecord& AddHost(Configuration& config, std::string_view name)
{
    HostRecord& host = config.hosts.emplace_back();
    InitHostRecord(host);
    host.name = name;
    return host;
}

// A new profile at the end of the list, as InitProfileRecord leaves it, under `name`.
inline ProfileRecord& AddProfile(Configuration& config, std::string_view name)
{
    ProfileRecord& profile = config.profiles.emplace_back();
    InitProfileRecord(profile);
    profile.name = name;
    return profile;
}

} // namespace ndis
