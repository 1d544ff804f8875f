#pragma once

#include "config/model.h"
#include "config/name_keys.h"
#include "config/partner_rules.h"

#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// The partners by name (ignoring case) and by address, in list order, so that a batch of edits
// or an import of many partners looks each one up once rather than walking the list. A partner
// appended is added to it, and one given another address moves in it; a name changed, or a
// partner deleted, makes it read the list afresh at the next lookup.
class PartnerIndex final : public PartnerFinder
{
public:
    explicit PartnerIndex(Configuration& indexed) : config(indexed) {}

    HostRecord* ByName(std::string_view name) override;
    HostRecord* ByIp(const IpAddress& address) override;
    // Every partner of the name ignoring case, in list order; valid until the next change.
    std::span<HostRecord* const> Named(std::string_view name);

    void Appended(HostRecord& host);
    // The partner's address was `before`.
    void Readdressed(HostRecord& host, const IpAddress& before);
    void Invalidate() { built = false; }

private:
    bool Walks();
    void Build();
    void Add(HostRecord& host);
    static std::uint32_t Key(const IpAddress& address);

    Configuration& config;
    bool built = false;
    std::size_t walks = 0;           // lookups answered by walking the list
    std::vector<HostRecord*> walked; // what the latest walk found
    // The first partner of each name; `more` holds, under that first one, every partner of the
    // names that several share, which few do, so that most partners cost the index one entry.
    NameSet<HostRecord*, HeldName> names;
    SafeGrowth<absl::flat_hash_map<const HostRecord*, std::vector<HostRecord*>>> more;
    SafeGrowth<absl::flat_hash_map<std::uint32_t, HostRecord*>> addresses; // the first of each
    // Whether partners share an address, so that only a new reading tells which comes first
    // once one of them moves.
    bool addressesShared = false;
};

} // namespace ndis
