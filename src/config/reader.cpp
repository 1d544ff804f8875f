#include "config/reader.h"

#include "config/file_index.h"
#include "config/keywords.h"
#include "config/name_keys.h"
#include "config/text.h"

#include <new>
#include <unordered_set>
#include <vector>

namespace ndis {
namespace {

constexpr std::string_view SystemSectionText = "System";
constexpr std::string_view ProfilePrefix = "Profile";
constexpr std::string_view HostPrefix = "Host";

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// A record's name is its section text without the prefix and the character after it (not
// checked: [Hostname] names the host "ame"), cut to the name capacity. A header holding the
// prefix alone, such as [Host], gives an empty name; its keywords are read like any others.
std::string_view NameFromSection(std::string_view text, std::string_view prefix)
{
    const std::size_t skip = std::min(prefix.size() + 1, text.size());
    return text.substr(skip, NameCapacity);
}

std::size_t PhoneValueAllowance(std::size_t contentSize)
{
    return contentSize / FileBytesPerPhoneValue + PhoneValueAllowanceFloor;
}

bool ReadSystemSection(const FileIndex& index, SystemSettings& system, ReadSession& session)
{
    const std::optional<SectionBody> body = index.SystemBody();
    if (!body) {
        AppendWarning(session.log, "Warning:\tcould not find section [System]\n\tit may not be a "
                                   "configuration file\n");
        return true;
    }
    SectionValues values(*body);
    return ApplyKeywordTable(SystemKeywords, SystemSectionText, values, system, session,
                             SystemKeywordIds);
}

bool ReadProfileSections(const FileIndex& index, Configuration& config, ReadSession& session)
{
    bool warned = false;
    index.ForEachHeader(ProfilePrefix, [&](std::string_view text, SectionValues& values) {
        ProfileRecord profile;
        InitProfileRecord(profile);
        warned =
            ApplyKeywordTable(ProfileKeywords, text, values, profile, session, ProfileKeywordIds) ||
            warned;
        profile.name = NameFromSection(text, ProfilePrefix);
        config.profiles.push_back(std::move(profile));
    });
    return warned;
}

// The profiles a host may name: every record (the lists are not emptied by the read) and the
// built-in default. Profiles are read before hosts, so the set stays valid while hosts are read.
class ProfileNames
{
public:
    explicit ProfileNames(const Configuration& config)
    {
        for (const ProfileRecord& profile : config.profiles) {
            names.insert(profile.name);
        }
    }

    bool Knows(std::string_view name) const
    {
        return names.contains(name) || EqualsIgnoringCase(name, "default");
    }

private:
    std::unordered_set<std::string_view, NameHash, NameEqual> names;
};

// Hosts name few distinct profiles and protocols, so their texts are shared between the hosts
// rather than stored once for each: the texts accepted last, compared byte for byte. A text found
// here was accepted before, so it needs no other check.
class RecentTexts
{
public:
    const RecordText* Find(std::string_view text) const
    {
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (views[i] == text) {
                return &texts[i];
            }
        }
        return nullptr;
    }

    const RecordText& Keep(std::string_view text)
    {
        const std::size_t slot = views.size() < Capacity ? views.size() : next++ % Capacity;
        if (slot == views.size()) {
            texts.emplace_back();
            views.emplace_back();
        }
        texts[slot] = text;
        views[slot] = texts[slot]; // a block never moves, so the view stays valid
        return texts[slot];
    }

private:
    static constexpr std::size_t Capacity = 32; // more than the protocol table's rows
    std::vector<RecordText> texts;
    std::vector<std::string_view> views;
    std::size_t next = 0;
};

bool ReadHostProfile(std::string_view section, SectionValues& values, const ProfileNames& profiles,
                     RecentTexts& recent, HostRecord& host, ReadSession& session)
{
    const std::optional<std::string_view> value = values.FirstValue(ProfileKeyword);
    if (!value) {
        return false;
    }
    const std::string_view name = value->substr(0, ReferenceValueLength);
    if (const RecordText* known = recent.Find(name)) {
        host.profile = *known;
        return false;
    }
    if (profiles.Knows(name)) {
        host.profile = recent.Keep(name); // as written
        return false;
    }
    AppendWarning(session.log,
                  "Warning:\t[%.*s] keyword PROFILE\n\tunknown profile %.*s;\n\tdefaults "
                  "'Default'\n",
                  Length(section), section.data(), Length(name), name.data());
    return true;
}

bool ReadHostProtocol(std::string_view section, SectionValues& values, RecentTexts& recent,
                      HostRecord& host, ReadSession& session)
{
    const std::optional<std::string_view> value = values.FirstValue(ProtocolKeyword);
    if (!value) {
        return false;
    }
    const std::string_view protocol = value->substr(0, ReferenceValueLength);
    if (const RecordText* known = recent.Find(protocol)) {
        host.protocol = *known;
        return false;
    }
    if (FindProtocol(protocol) >= 0) {
        host.protocol = recent.Keep(protocol); // in the file's case
        return false;
    }
    AppendWarning(session.log,
                  "Warning:\t[%.*s] keyword PROTOCOL\n\tunknown protocol %.*s; defaults X.75\n",
                  Length(section), section.data(), Length(protocol), protocol.data());
    return true;
}

bool ReadHostSections(const FileIndex& index, Configuration& config, ReadSession& session)
{
    const ProfileNames profiles(config);
    RecentTexts recentProfiles;
    RecentTexts recentProtocols;
    // A file that repeats one header (generated, or made to fill memory) holds its name once.
    RecordText previousName;
    bool warned = false;
    index.ForEachHeader(HostPrefix, [&](std::string_view text, SectionValues& values) {
        HostRecord host;
        InitHostRecord(host);
        warned =
            ApplyKeywordTable(HostKeywords, text, values, host, session, HostKeywordIds) || warned;
        const std::string_view name = NameFromSection(text, HostPrefix);
        if (previousName != name) {
            previousName = name;
        }
        host.name = previousName;
        warned = ReadHostProfile(text, values, profiles, recentProfiles, host, session) || warned;
        warned = ReadHostProtocol(text, values, recentProtocols, host, session) || warned;
        config.hosts.push_back(std::move(host));
    });
    return warned;
}

} // namespace

bool ReadConfigurationFile(std::string_view content, Configuration& config, WarningLog& log)
{
    ResetSystemSettings(config.system);
    ReadSession session{log, PhoneValueAllowance(content.size())};
    try {
        const FileIndex index(content, {ProfilePrefix, HostPrefix});
        const bool systemWarnings = ReadSystemSection(index, config.system, session);
        const bool profileWarnings = ReadProfileSections(index, config, session);
        const bool hostWarnings = ReadHostSections(index, config, session);
        return systemWarnings || profileWarnings || hostWarnings;
    } catch (const std::bad_alloc&) {
        // The records read so far stay; the index is gone before the message is written.
        log.outOfMemory = true;
        AppendWarning(log, "cannot allocate buffer memory\n");
        return true;
    }
}

} // namespace ndis
