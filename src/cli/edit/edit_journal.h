#pragma once

#include "config/model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace ndis {

// Tells whether an edit changed the bytes the save writes, for every command that changes FILE;
// edits tell it what they are about to change. While they only change records in place it keeps
// the [System] section as it was and each touched record as it was before its first change, so
// an unchanged file is found without writing the whole configuration twice. Before the first
// record is added or deleted, or all are replaced, it keeps once the whole bytes the save would
// have written at the start, and compares the end with them: a record added and deleted again
// then changes nothing.
class EditJournal
{
public:
    // `fileSize`: that of FILE as loaded; none for a FILE the save creates, which every save
    // changes.
    EditJournal(Configuration& journaled, std::optional<std::size_t> fileSize);
    EditJournal(const EditJournal&) = delete;
    EditJournal& operator=(const EditJournal&) = delete;

    // Before the partner changes.
    void Partner(HostRecord& host);
    // Before the profile changes: it, and the partners that name it, which follow its name.
    void Profile(ProfileRecord& profile);
    // Before a record is added or deleted or the records are replaced, and for a diff: keeps
    // the bytes the save would have written at the start.
    void KeepStart();

    // The bytes of the start, once KeepStart kept them; empty for a new FILE.
    const std::string& Start() const { return start; }

    // Whether the save now writes other bytes than it would have at the start.
    bool Changed();

private:
    // Puts the records touched so far and the local settings back as they were, or the edited
    // ones back again: a swap each way, so that the edits stay where they are.
    void SwapStartRecords();

    Configuration& config;
    std::optional<std::size_t> size;
    bool kept = false; // `start` holds the bytes of the start
    std::string start;
    SystemSettings systemAtStart;
    std::string systemSection; // as the start's bytes hold it
    std::unordered_map<HostRecord*, HostRecord> partners;
    std::unordered_map<ProfileRecord*, ProfileRecord> profiles;
};

} // namespace ndis
