#pragma once

#include "config/file_content.h"
#include "config/model.h"
#include "config/tables.h"
#include "config/warning_log.h"
#include "resources/message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ndis {

// What a load has to tell the user.
struct LoadResult
{
    // None (NoTableText) when the file read without any warning; TextCannotOpen when it cannot
    // be opened or read (lists empty, system settings untouched); TextNotInRightFormat with the
    // warnings when it read with problems (everything readable stays loaded). Callers tell the
    // failures apart by its id, not by text.
    Message report;
    int systemError = 0; // with TextCannotOpen: the system's error number, 0 when unknown
    // With TextNotInRightFormat: memory ran out, so the file holds more than was loaded, and
    // saving the configuration over it would lose that.
    bool incomplete = false;

    bool Clean() const { return report.id == NoTableText; }
};

// Empties the configuration and reads config.filePath into it; clears `changed`.
LoadResult LoadConfiguration(Configuration& config);

// The same for bytes read already (from standard input, say) with the outcome of reading them;
// config.filePath is the name the report gives them. `observer` hears of every problem whole,
// with its line, while the content is read.
LoadResult LoadConfigurationContent(Configuration& config, FileContentResult opened,
                                    const FileContent& content, ReadObserver* observer = nullptr);

// The first host with that name ignoring case; null for an empty name or no match.
HostRecord* FindHostByName(Configuration& config, std::string_view name);

// The first host with that address; null for 0.0.0.0 or no match.
HostRecord* FindHostByIp(Configuration& config, const IpAddress& address);

// Whether the pair is covered by a row of the ISDN service table; `text` gets the row's display
// text, or that of TextForbiddenCombination for an invalid pair.
bool IsdnServiceText(std::uint8_t serviceIndicator, int addInfo, std::string& text);

// Sets both values from the first row with that display text (ignoring case) that covers a
// single value; true when it did. Rows covering a range never match.
bool IsdnServiceFromText(std::string_view text, std::uint8_t& serviceIndicator,
                         std::uint8_t& addInfo);

// Whether the row is offered at that line speed: its Proto56k bit matches, or it has ProtoAsync.
bool OfferedAtSpeed(const ProtocolEntry& row, bool lineSpeed56k);

// The number of the first protocol row with that display text (ignoring case), in the user's
// language or in English, offered at the chosen line speed; -1 for none.
int FindProtocolByText(std::string_view text, bool lineSpeed56k);

// With ProtoX25: some host needs a local X.121 address. With ProtoPpp: some host needs a local
// PPP ID (it has a partner PPP ID and PAP or CHAP).
bool AnyHostNeeds(const Configuration& config, std::uint8_t protocolFlag);

struct ChannelLimitViolation
{
    ProfileRecord* profile;
    HostRecord* host; // the first host that uses the profile
};

// The first used profile that allows more B channels than numChannel.
std::optional<ChannelLimitViolation> FindChannelLimitViolation(Configuration& config);

} // namespace ndis
