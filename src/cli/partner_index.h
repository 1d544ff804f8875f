#pragma once

#include "config/model.h"
#include "config/name_keys.h"
#include "config/partner_rules.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// The partners by name (ignoring case) and by address, in list order, so that a batch of edits
// or an import of many partners looks each one up once rather than walking the list. A partner
// appended is added to it; a name or an address changed, or a partner deleted, makes it read the
// list afresh at the next lookup.
class PartnerIndex final : public PartnerFinder
{
public:
    explicit PartnerIndex(Configuration& indexed) : config(indexed) {}

    HostRecord* ByName(std::string_view name) override;
    HostRecord* ByIp(const IpAddress& address) override;
    // Every partner of the name ignoring case, in list order; valid until the next change.
    std::span<HostRecord* const> Named(std::string_view name);

    void Appended(HostRecord& host);
    void Invalidate() { built = false; }

private:
    // The table holds partners, hashed by the name each holds when asked: an edit stores a new
    // text even for the same name, so a view of the old one would dangle.
    struct NameOfPartner
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return NameHash{}(name); }
        std::size_t operator()(const HostRecord* host) const { return NameHash{}(host->name); }
        bool operator()(std::string_view a, const HostRecord* b) const
        {
            return EqualsIgnoringCase(a, b->name);
        }
        bool operator()(const HostRecord* a, std::string_view b) const
        {
            return EqualsIgnoringCase(a->name, b);
        }
        bool operator()(const HostRecord* a, const HostRecord* b) const
        {
            return EqualsIgnoringCase(a->name, b->name);
        }
    };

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
    absl::flat_hash_set<HostRecord*, NameOfPartner, NameOfPartner> names;
    absl::flat_hash_map<const HostRecord*, std::vector<HostRecord*>> more;
    absl::flat_hash_map<std::uint32_t, HostRecord*> addresses; // the first of each
};

} // namespace ndis
