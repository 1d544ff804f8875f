#pragma once

#include "config/model.h"

#include <string>
#include <unordered_map>

namespace ndis {

// What a run of edits changed in the bytes the save writes, told from the sections the edits
// touched: the [System] section as it was, and the section of every record before its first
// change. An unchanged file is then found without writing the whole configuration twice. It
// errs only on the side of a change: a record added or deleted counts as one.
class SectionJournal
{
public:
    explicit SectionJournal(Configuration& journaled);

    // Before the partner changes.
    void Partner(const HostRecord& host);
    // Before the profile changes: its section, and those of the partners that name it, which
    // follow its name.
    void Profile(const ProfileRecord& profile);
    // A record was added or deleted.
    void Reordered() { reordered = true; }

    // Whether the save now writes other bytes than it would have at the start.
    bool Changed() const;

private:
    Configuration& config;
    std::string system;
    std::unordered_map<const HostRecord*, std::string> partners;
    std::unordered_map<const ProfileRecord*, std::string> profiles;
    bool reordered = false;
};

} // namespace ndis
