/*
 * Loads a configuration and answers searches over its records and over the fixed service and
 * protocol tables. A load empties the configuration, lets the reader fill it and turns the
 * collected warnings into one report. The searches are linear scans in which the first match wins,
 * so list and table order decide between duplicates. Records are returned as pointers to the
 * configuration's own entries, not copies.
 */
#include "config/queries.h"

#include "config/name_keys.h"
#include "config/protocol_row.h"
#include "config/reader.h"
#include "config/tables.h"
#include "config/text.h"
#include "config/warning_log.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <array>
#include <cstddef>

namespace ndis {
namespace {

// Display texts are read into 64-byte buffers, so only this much of them ever takes part.
constexpr std::size_t DisplayTextLength = 63;

std::string_view DisplayText(StringId textId)
{
    return std::string_view(StringText(textId)).substr(0, DisplayTextLength);
}

std::string_view EnglishDisplayText(StringId textId)
{
    return std::string_view(SourceText(textId)).substr(0, DisplayTextLength);
}

// A text names a service or protocol in the user's language or in English, so that a script
// written in one language runs in the other and the English names keep working in every dialog.
bool SameDisplayText(StringId textId, std::string_view text)
{
    // The caller's text is cut like the table's: a 70-byte text still matches a row whose own text
    // agrees in the first 63 bytes.
    const std::string_view compared = text.substr(0, DisplayTextLength);
    return EqualsIgnoringCase(DisplayText(textId), compared) ||
           EqualsIgnoringCase(EnglishDisplayText(textId), compared);
}

// A host whose protocol keyword is unknown has no row and so needs nothing. For ProtoPpp the row's
// bit is not enough, as the host's own fields decide too; for another flag the bit settles it.
bool NeedsLocalAddress(const HostRecord& host, std::uint8_t protocolFlag)
{
    const ProtocolEntry* row = ProtocolRow(host.protocol);
    if (row == nullptr || (row->flags & protocolFlag) == 0) {
        return false;
    }
    if (protocolFlag == ProtoPpp) {
        return !host.partnerAddress.empty() && (host.flags & (HostPap | HostChap)) != 0;
    }
    return true;
}

} // namespace

bool OfferedAtSpeed(const ProtocolEntry& row, bool lineSpeed56k)
{
    // A row with neither bit is offered only when lineSpeed56k is false, one with Proto56k alone
    // only when it is true, and one with ProtoAsync at both.
    const bool is56k = (row.flags & Proto56k) != 0;
    return (row.flags & ProtoAsync) != 0 || is56k == lineSpeed56k;
}

LoadResult LoadConfiguration(Configuration& config)
{
    // The path is kept as given: on this file system an upper-cased path names another file.
    FileContent content;
    const FileContentResult opened = ReadFileContent(config.filePath, content);
    return LoadConfigurationContent(config, opened, content);
}

LoadResult LoadConfigurationContent(Configuration& config, FileContentResult opened,
                                    const FileContent& content, ReadObserver* observer)
{
    // The reader appends to the lists, so without this a second load would keep the old records
    // beside the new. It comes before the open check, so a failed open leaves no old records
    // behind.
    ClearConfiguration(config);
    config.changed = false;
    if (opened == FileContentResult::CannotOpen) {
        return {FormatMessage(TextCannotOpen, config.filePath.c_str()), content.error};
    }

    WarningLog log;
    log.observer = observer;
    bool warnings = false;
    // No content is parsed here, but the warning sends this case through the same report as a
    // faulty file, with `incomplete` set from the log.
    if (opened == FileContentResult::OutOfMemory) {
        log.outOfMemory = true;
        Warn(log, {ReadWarningId::NoMemory}, "cannot allocate buffer memory\n");
        warnings = true;
    } else {
        warnings = ReadConfigurationFile(content.View(), config, log);
    }
    if (!warnings) {
        return {};
    }
    // A log that has exactly reached the limit gets the dots too.
    if (log.text.size() >= WarningLogLimit) {
        log.text += ". . .\n";
    }
    return {FormatMessage(TextNotInRightFormat, config.filePath.c_str(), log.text.c_str()), 0,
            log.outOfMemory};
}

HostRecord* FindHostByName(Configuration& config, std::string_view name)
{
    // A section header without a name yields a host with an empty name, which an empty search
    // would otherwise find.
    if (name.empty()) {
        return nullptr;
    }
    for (HostRecord& host : config.hosts) {
        if (EqualsIgnoringCase(host.name, name)) {
            return &host;
        }
    }
    return nullptr;
}

HostRecord* FindHostByIp(Configuration& config, const IpAddress& address)
{
    if (address.IsZero()) {
        return nullptr;
    }
    for (HostRecord& host : config.hosts) {
        if (host.ipAddress == address) {
            return &host;
        }
    }
    return nullptr;
}

bool IsdnServiceText(std::uint8_t serviceIndicator, int addInfo, std::string& text)
{
    for (const IsdnServiceEntry& row : IsdnServiceTable) {
        // Both bounds belong to the range: a row from 0 to 7 covers 0 and 7 but not 8.
        if (row.serviceIndicator == serviceIndicator && row.addInfoLow <= addInfo &&
            addInfo <= row.addInfoHigh) {
            text = DisplayText(row.textId);
            return true;
        }
    }
    text = DisplayText(TextForbiddenCombination);
    return false;
}

bool IsdnServiceFromText(std::string_view text, std::uint8_t& serviceIndicator,
                         std::uint8_t& addInfo)
{
    for (const IsdnServiceEntry& row : IsdnServiceTable) {
        // A negative bound must be kept out, since the cast below would turn -1 into 255. Without
        // a match both outputs keep their values.
        if (row.addInfoLow == row.addInfoHigh && row.addInfoLow >= 0 &&
            SameDisplayText(row.textId, text)) {
            serviceIndicator = row.serviceIndicator;
            addInfo = static_cast<std::uint8_t>(row.addInfoLow);
            return true;
        }
    }
    return false;
}

int FindProtocolByText(std::string_view text, bool lineSpeed56k)
{
    // Looked up once: storing a partner asks for its protocol by text several times, and an
    // import stores a hundred thousand.
    // The catalogue is open before the first lookup and stays as it is.
    using Texts = std::array<std::string_view, ProtocolCount>;
    static const std::array<Texts, 2> displayTexts = [] {
        std::array<Texts, 2> texts;
        for (std::size_t number = 0; number < ProtocolCount; ++number) {
            texts[0][number] = DisplayText(ProtocolTable[number].textId);
            texts[1][number] = EnglishDisplayText(ProtocolTable[number].textId);
        }
        return texts;
    }();
    const std::string_view compared = text.substr(0, DisplayTextLength);
    // All rows are tried in the user's language before any in English. If a text is row 5's local
    // name and row 2's English name, the result is 5.
    for (const Texts& texts : displayTexts) {
        for (int number = 0; number < ProtocolCount; ++number) {
            const ProtocolEntry& row = ProtocolTable[static_cast<std::size_t>(number)];
            if (OfferedAtSpeed(row, lineSpeed56k) &&
                EqualsIgnoringCase(texts[static_cast<std::size_t>(number)], compared)) {
                return number;
            }
        }
    }
    return -1;
}

bool AnyHostNeeds(const Configuration& config, std::uint8_t protocolFlag)
{
    for (const HostRecord& host : config.hosts) {
        if (NeedsLocalAddress(host, protocolFlag)) {
            return true;
        }
    }
    return false;
}

std::optional<ChannelLimitViolation> FindChannelLimitViolation(Configuration& config)
{
    const int limit = config.system.numChannel;
    bool anyAboveLimit = false;
    for (const ProfileRecord& profile : config.profiles) {
        anyAboveLimit = anyAboveLimit || profile.maxConn > limit;
    }
    // The usual case ends here, before a map of all hosts is built.
    if (!anyAboveLimit) {
        return std::nullopt;
    }
    // The first user of each profile name, found in one pass so that the check stays linear.
    NameMap<HostRecord*> firstUser;
    for (HostRecord& host : config.hosts) {
        // emplace leaves an existing entry alone, so a later host with the same profile does not
        // replace the first.
        firstUser.emplace(std::string_view(host.profile), &host);
    }
    for (ProfileRecord& profile : config.profiles) {
        if (profile.maxConn <= limit) {
            continue;
        }
        // A profile over the limit that no host uses is passed over. With a limit of 2, an unused
        // profile of 4 is skipped and a used one of 3 after it is returned.
        const auto user = firstUser.find(profile.name);
        if (user != firstUser.end()) {
            return ChannelLimitViolation{&profile, user->second};
        }
    }
    return std::nullopt;
}

} // namespace ndis
