/*
 * Finds partners by name or address, at first by walking the configuration's list and later
 * through hash tables that point into it. Lookups of both kinds share one count in Walks; once
 * that is used up, Build empties the tables and passes each host to Add. Appended and Readdressed
 * keep built tables in step. Where the tables cannot tell which partner comes first in the list,
 * Readdressed clears `built`, so that the next lookup reads the list again.
 */
#include "cli/edit/partner_index.h"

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
    more.clear();
    addresses.clear();
    addressesShared = false;
    names.reserve(config.hosts.size());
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
    const auto [first, added] = names.insert(&host);
    if (!added) {
        // The second partner of a name starts its list with the first one: hosts A, a and A leave
        // one entry in `names` and three pointers in `more`.
        std::vector<HostRecord*>& all = more.try_emplace(*first).first->second;
        if (all.empty()) {
            all.push_back(*first);
        }
        all.push_back(&host);
    }
    if (!host.ipAddress.IsZero() && !addresses.emplace(Key(host.ipAddress), &host).second) {
        addressesShared = true;
    }
}

void PartnerIndex::Readdressed(HostRecord& host, const IpAddress& before)
{
    if (!built) {
        return;
    }
    if (addressesShared) {
        built = false;
        return;
    }
    if (const auto old = addresses.find(Key(before));
        old != addresses.end() && old->second == &host) {
        addresses.erase(old);
    }
    if (!host.ipAddress.IsZero() && !addresses.emplace(Key(host.ipAddress), &host).second) {
        built = false; // another holds it: which comes first is the list's to tell
    }
}

bool PartnerIndex::Walks()
{
    // One edit looks up a handful of times: walking the list is cheaper than indexing it.
    constexpr std::size_t WalkedLookups = 4;
    // Only lookups made while nothing is built count, and the count is not reset: the fifth
    // builds, and after a later Invalidate the next one builds at once.
    return !built && ++walks <= WalkedLookups;
}

std::span<HostRecord* const> PartnerIndex::Named(std::string_view name)
{
    if (Walks()) {
        walked.clear();
        for (HostRecord& host : config.hosts) {
            if (EqualsIgnoringCase(host.name, name)) {
                walked.push_back(&host);
            }
        }
        // The span views `walked`, which the next walked lookup by name refills.
        return walked;
    }
    if (!built) {
        Build();
    }
    const auto found = names.find(name);
    if (found == names.end()) {
        return {};
    }
    if (!more.empty()) {
        if (const auto shared = more.find(*found); shared != more.end()) {
            return shared->second;
        }
    }
    return {&*found, 1};
}

HostRecord* PartnerIndex::ByName(std::string_view name)
{
    const std::span<HostRecord* const> named = Named(name);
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
