/*
 * Finds partners by name or by address, walking the list for the first few lookups and then using
 * two tables filled in one pass over it. A lookup asks Walks first, and builds the tables when
 * that declines and none are standing.
 */
#include "cli/partner_index.h"

#include "config/queries.h"

namespace ndis {

std::uint32_t PartnerIndex::Key(const IpAddress& address)
{
    const auto& o = address.octets;
    return std::uint32_t{o[0]} << 24 | std::uint32_t{o[1]} << 16 | std::uint32_t{o[2]} << 8 |
           std::uint32_t{o[3]};
}

void PartnerIndex::Build()
{
    names.clear();
    addresses.clear();
    for (HostRecord& host : config.hosts) {
        Add(host);
    }
    built = true;
}

void PartnerIndex::Appended(HostRecord& host)
{
    if (built) { // otherwise it is read with the others at the next lookup
        Add(host);
    }
}

void PartnerIndex::Add(HostRecord& host)
{
    names[host.name].push_back(&host);
    if (!host.ipAddress.IsZero()) {
        // An address already in the table is left alone by emplace, so the earliest partner in the
        // list keeps a shared one.
        addresses.emplace(Key(host.ipAddress), &host);
    }
}

bool PartnerIndex::Walks()
{
    // One edit looks up a handful of times: walking the list is cheaper than indexing it.
    constexpr std::size_t WalkedLookups = 4;
    // Counts only while no tables stand: lookups 1 to 4 walk, the fifth builds.
    return !built && ++walks <= WalkedLookups;
}

const std::vector<HostRecord*>& PartnerIndex::Named(std::string_view name)
{
    static const std::vector<HostRecord*> none;
    if (Walks()) {
        walked.clear();
        for (HostRecord& host : config.hosts) {
            if (EqualsIgnoringCase(host.name, name)) {
                walked.push_back(&host);
            }
        }
        // Holds only until the next walk, which refills the same vector.
        return walked;
    }
    if (!built) {
        Build();
    }
    const auto found = names.find(name);
    return found == names.end() ? none : found->second;
}

HostRecord* PartnerIndex::ByName(std::string_view name)
{
    const std::vector<HostRecord*>& named = Named(name);
    return name.empty() || named.empty() ? nullptr : named.front();
}

HostRecord* PartnerIndex::ByIp(const IpAddress& address)
{
    if (Walks()) {
        return FindHostByIp(config, address);
    }
    if (!built) {
        Build();
    }
    const auto found = address.IsZero() ? addresses.end() : addresses.find(Key(address));
    return found == addresses.end() ? nullptr : found->second;
}

} // namespace ndis
