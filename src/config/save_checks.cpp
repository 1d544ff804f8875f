#include "config/save_checks.h"

#include "config/name_keys.h"
#include "config/queries.h"
#include "config/tables.h"
#include "config/text.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace ndis {
namespace {

using FailureReport = std::function<void(const SaveCheckFailure&)>;

struct TrimmedName
{
    template <typename Record> std::string_view operator()(const Record* record) const
    {
        return TrimTrailingBlanks(record->name);
    }
};

// A section's values go to the first section whose header reads the same ignoring case, so a
// second record of a name would take the first one's values when the file is read back. A
// lookup of "Host A" also finds an earlier [Host A ]: names that differ only in blanks at their
// end count as one, as they look the same in the lists too.
//
// The names seen are kept as the records that hold them, in a set made once for all of them: a
// file of a million partners of distinct names then costs little more than its records.
template <typename Record, typename Found>
void FindNamesUsedTwice(RecordList<Record>& records, const Found& found)
{
    NameSet<const Record*, TrimmedName> names;
    names.reserve(records.size());
    for (Record& record : records) {
        if (!names.insert(&record).second) {
            found(record);
        }
    }
}

void FindPartnersWithoutAddress(Configuration& config, const FailureReport& report)
{
    for (HostRecord& host : config.hosts) {
        if (host.ipAddress.IsZero()) {
            report({SaveCheck::PartnerWithoutAddress, &host});
        }
    }
}

} // namespace

void ReportFailedSaveChecks(Configuration& config, const FailureReport& report)
{
    if (AnyHostNeeds(config, ProtoX25) && config.system.x121Address.empty()) {
        report({SaveCheck::LocalX121AddressMissing});
    }
    if (AnyHostNeeds(config, ProtoPpp) && config.system.pppId.empty()) {
        report({SaveCheck::LocalPppIdMissing});
    }
    if (const std::optional<ChannelLimitViolation> violation = FindChannelLimitViolation(config)) {
        report({SaveCheck::ChannelLimitExceeded, violation->host, violation->profile});
    }
    FindNamesUsedTwice(config.hosts, [&report](HostRecord& host) {
        report({SaveCheck::PartnerNameTwice, &host});
    });
    FindPartnersWithoutAddress(config, report);
    FindNamesUsedTwice(config.profiles, [&report](ProfileRecord& profile) {
        report({SaveCheck::ProfileNameTwice, nullptr, &profile});
    });
}

std::vector<SaveCheckFailure> FailedSaveChecks(Configuration& config)
{
    std::vector<SaveCheckFailure> failures;
    ReportFailedSaveChecks(
        config, [&failures](const SaveCheckFailure& failure) { failures.push_back(failure); });
    return failures;
}

SaveCheckMessage MessageOf(const SaveCheckFailure& failure, const Configuration& config)
{
    switch (failure.check) {
    case SaveCheck::LocalX121AddressMissing:
        return {TextEnterX121AddressQuestion, StringText(TextEnterX121AddressQuestion)};
    case SaveCheck::LocalPppIdMissing:
        return {TextEnterPppIdQuestion, StringText(TextEnterPppIdQuestion)};
    case SaveCheck::ChannelLimitExceeded: {
        const char* name = failure.profile->name.c_str();
        return {TextChannelLimitReport,
                FormatString(TextChannelLimitReport, name, failure.partner->name.c_str(), name,
                             static_cast<int>(failure.profile->maxConn),
                             static_cast<int>(config.system.numChannel)) +
                    FormatString(TextChannelLimitAdvice, name)};
    }
    case SaveCheck::PartnerNameTwice:
    case SaveCheck::PartnerWithoutAddress: {
        const int textId = failure.check == SaveCheck::PartnerNameTwice ? TextPartnerNameTwice
                                                                        : TextPartnerWithoutAddress;
        return {textId, FormatString(textId, failure.partner->name.c_str())};
    }
    case SaveCheck::ProfileNameTwice:
        return {TextProfileNameTwice,
                FormatString(TextProfileNameTwice, failure.profile->name.c_str())};
    }
    return {0, {}};
}

} // namespace ndis
