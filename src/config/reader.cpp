#include "config/reader.h"

#include "config/file_index.h"
#include "config/keywords.h"
#include "config/name_keys.h"
#include "config/text.h"
#include "config/unkept_lines.h"

#include <array>
#include <new>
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
std::string_view NameFromSection(std::string_view text, std::string_view prefix, WarningLog& log)
{
    const std::string_view written = text.substr(std::min(prefix.size() + 1, text.size()));
    const std::string_view name = written.substr(0, NameCapacity);
    if (name.size() < written.size()) {
        NoteAlteration(log, text, {}, written, name);
    }
    return name;
}

std::size_t PhoneValueAllowance(std::size_t contentSize)
{
    return contentSize / FileBytesPerPhoneValue + PhoneValueAllowanceFloor;
}

bool ReadSystemSection(const FileIndex& index, SystemSettings& system, ReadSession& session)
{
    const std::optional<SectionBody> body = index.SystemBody();
    if (!body) {
        Warn(session.log, {ReadWarningId::NoSystemSection},
             "Warning:\tcould not find section [System]\n\tit may not be a configuration file\n");
        return true;
    }
    SectionValues values(*body);
    return ApplyKeywordTable(SystemKeywords, SystemSectionText, values, system, session,
                             SystemKeywordIds);
}

bool ReadProfileSections(const FileIndex& index, Configuration& config, ReadSession& session,
                         const SectionTally* tally)
{
    bool warned = false;
    index.ForEachHeader(
        ProfilePrefix,
        [&](const VisitedHeader& header) {
            ProfileRecord profile;
            InitProfileRecord(profile);
            warned = ApplyKeywordTable(ProfileKeywords, header.text, header.values, profile,
                                       session, ProfileKeywordIds) ||
                     warned;
            profile.name = NameFromSection(header.text, ProfilePrefix, session.log);
            config.profiles.push_back(std::move(profile));
        },
        tally);
    return warned;
}

// The profiles a host may name: every record (the lists are not emptied by the read) and the
// built-in default. Profiles are read before hosts, so the set stays valid while hosts are read.
// It is made at the first name it is asked about, as a file of profiles alone never asks, and
// holds the records rather than views of their names: a file of a million profiles costs little
// more than its records.
class ProfileNames
{
public:
    explicit ProfileNames(const Configuration& config) : profiles(config.profiles) {}

    bool Knows(std::string_view name)
    {
        if (EqualsIgnoringCase(name, DefaultProfileName)) {
            return true;
        }
        if (names.empty() && !profiles.empty()) {
            names.reserve(profiles.size());
            for (const ProfileRecord& profile : profiles) {
                names.insert(&profile);
            }
        }
        return names.contains(name);
    }

private:
    const RecordList<ProfileRecord>& profiles;
    NameSet<const ProfileRecord*, HeldName> names;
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

bool ReadHostProfile(std::string_view section, SectionValues& values, ProfileNames& profiles,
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
    Warn(session.log, {ReadWarningId::UnknownProfile, section, "PROFILE", name.data()},
         "Warning:\t[%.*s] keyword PROFILE\n\tunknown profile %.*s;\n\tdefaults 'Default'\n",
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
    Warn(session.log, {ReadWarningId::UnknownProtocol, section, "PROTOCOL", protocol.data()},
         "Warning:\t[%.*s] keyword PROTOCOL\n\tunknown protocol %.*s; defaults X.75\n",
         Length(section), section.data(), Length(protocol), protocol.data());
    return true;
}

// The records of headers that share a section (a file that repeats headers, generated or made
// to fill memory) share their name's bytes: the names of the sections visited last are kept, a
// few hundred, each in the slot its section's number picks. A name that differs from its
// section's first (in letter case) has its own.
class SharedSectionNames
{
public:
    RecordText Name(const VisitedHeader& header, std::string_view name)
    {
        if (!header.sectionShared) {
            return name;
        }
        Slot& slot = slots[header.section % slots.size()];
        if (slot.section != header.section || slot.name != name) {
            slot = {header.section, name};
        }
        return slot.name;
    }

private:
    struct Slot
    {
        std::size_t section = static_cast<std::size_t>(-1);
        RecordText name;
    };
    std::array<Slot, 256> slots{};
};

bool ReadHostSections(const FileIndex& index, Configuration& config, ReadSession& session,
                      const SectionTally* tally)
{
    ProfileNames profiles(config);
    RecentTexts recentProfiles;
    RecentTexts recentProtocols;
    SharedSectionNames sharedNames;
    bool warned = false;
    index.ForEachHeader(
        HostPrefix,
        [&](const VisitedHeader& header) {
            const std::string_view text = header.text;
            SectionValues& values = header.values;
            HostRecord host;
            InitHostRecord(host);
            warned = ApplyKeywordTable(HostKeywords, text, values, host, session, HostKeywordIds) ||
                     warned;
            host.name = sharedNames.Name(header, NameFromSection(text, HostPrefix, session.log));
            warned =
                ReadHostProfile(text, values, profiles, recentProfiles, host, session) || warned;
            warned = ReadHostProtocol(text, values, recentProtocols, host, session) || warned;
            config.hosts.push_back(std::move(host));
        },
        tally);
    return warned;
}

} // namespace

bool ReadConfigurationFile(std::string_view content, Configuration& config, WarningLog& log)
{
    ResetSystemSettings(config.system);
    log.lines = LineNumbers(content);
    ReadSession session{log, PhoneValueAllowance(content.size())};
    try {
        // The count of the lines a save drops comes from what the read meets anyway.
        const bool counts = log.observer && log.observer->WantsUnkeptCount();
        LineTally lines;
        const SectionTally profileLines{ProfileSectionKeywords(), lines};
        const SectionTally hostLines{HostSectionKeywords(), lines};
        const FileIndex index(content, {ProfilePrefix, HostPrefix}, counts ? &lines : nullptr);
        const bool systemWarnings = ReadSystemSection(index, config.system, session);
        const bool profileWarnings =
            ReadProfileSections(index, config, session, counts ? &profileLines : nullptr);
        const bool hostWarnings =
            ReadHostSections(index, config, session, counts ? &hostLines : nullptr);
        if (log.observer && log.observer->WantsUnkeptLines()) {
            ReportUnkeptLines(content, index, config, log);
        }
        if (counts) {
            log.observer->UnkeptCounted(CountUnkeptLines(content, index, lines, config));
        }
        return systemWarnings || profileWarnings || hostWarnings;
    } catch (const std::bad_alloc&) {
        // The records read so far stay; the index is gone before the message is written.
        log.outOfMemory = true;
        Warn(log, {ReadWarningId::NoMemory}, "cannot allocate buffer memory\n");
        return true;
    }
}

} // namespace ndis
