#include "cli/edit/section_journal.h"

#include "config/text.h"
#include "config/writer.h"

namespace ndis {

SectionJournal::SectionJournal(Configuration& journaled)
    : config(journaled), system(SystemSectionBytes(journaled))
{
}

void SectionJournal::Partner(const HostRecord& host)
{
    partners.try_emplace(&host, HostSectionBytes(host));
}

void SectionJournal::Profile(const ProfileRecord& profile)
{
    profiles.try_emplace(&profile, ProfileSectionBytes(profile));
    for (const HostRecord& host : config.hosts) {
        if (EqualsIgnoringCase(host.profile, profile.name)) {
            Partner(host);
        }
    }
}

bool SectionJournal::Changed() const
{
    if (reordered || SystemSectionBytes(config) != system) {
        return true;
    }
    for (const auto& [host, before] : partners) {
        if (HostSectionBytes(*host) != before) {
            return true;
        }
    }
    for (const auto& [profile, before] : profiles) {
        if (ProfileSectionBytes(*profile) != before) {
            return true;
        }
    }
    return false;
}

} // namespace ndis
