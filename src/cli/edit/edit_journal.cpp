/*
 * Answers whether an edit altered the saved bytes, by one of two comparisons. Until KeepStart
 * runs, the copies taken by Partner and Profile are compared section by section; afterwards the
 * whole output is compared with the kept bytes and no more copies are taken. The recording calls
 * must come before the change they announce, since they keep what they find.
 */
#include "cli/edit/edit_journal.h"

#include "cli/edit/saved_bytes.h"
#include "config/text.h"
#include "config/writer.h"

#include <utility>

namespace ndis {

EditJournal::EditJournal(Configuration& journaled, std::optional<std::size_t> fileSize)
    : config(journaled), size(fileSize)
{
    if (size) {
        systemAtStart = config.system;
        systemSection = SystemSectionBytes(config);
    }
}

void EditJournal::Partner(HostRecord& host)
{
    // A second call for the same partner keeps the first copy, as try_emplace does not replace an
    // entry.
    if (size && !kept) {
        partners.try_emplace(&host, host);
    }
}

void EditJournal::Profile(ProfileRecord& profile)
{
    if (!size || kept) {
        return;
    }
    profiles.try_emplace(&profile, profile);
    for (HostRecord& host : config.hosts) {
        if (EqualsIgnoringCase(host.profile, profile.name)) {
            Partner(host);
        }
    }
}

void EditJournal::KeepStart()
{
    if (!size || kept) {
        return;
    }
    // The edits so far only changed records in place: with those put back, the save writes
    // what it wrote at the start.
    SwapStartRecords();
    try {
        start = SavedBytes(config, *size);
    } catch (...) {
        // A failed write must not leave the old records in place of the edits.
        SwapStartRecords();
        throw;
    }
    SwapStartRecords();
    kept = true;
    // The keys are addresses of records, which a deletion would leave dangling.
    partners.clear();
    profiles.clear();
}

bool EditJournal::Changed()
{
    if (!size) {
        return true;
    }
    if (kept) {
        return !SavesAs(config, start);
    }
    if (SystemSectionBytes(config) != systemSection) {
        return true;
    }
    for (const auto& [host, before] : partners) {
        if (HostSectionBytes(*host) != HostSectionBytes(before)) {
            return true;
        }
    }
    for (const auto& [profile, before] : profiles) {
        if (ProfileSectionBytes(*profile) != ProfileSectionBytes(before)) {
            return true;
        }
    }
    return false;
}

void EditJournal::SwapStartRecords()
{
    for (auto& [host, before] : partners) {
        std::swap(*host, before);
    }
    for (auto& [profile, before] : profiles) {
        std::swap(*profile, before);
    }
    std::swap(config.system, systemAtStart);
}

} // namespace ndis
