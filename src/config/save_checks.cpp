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

namespace {

using enum SaveCheck;
using enum SaveCheckSubject;

// One row for each check, in their order.
constexpr SaveCheckRow Rows[] = {
    {LocalX121AddressMissing, TextEnterX121AddressQuestion, Local, "x121", "",
     "local_x121_missing"},
    {LocalPppIdMissing, TextEnterPppIdQuestion, Local, "ppp_id", "", "local_ppp_id_missing"},
    {ChannelLimitExceeded, TextChannelLimitReport, Profile, "channels", "",
     "channel_limit_exceeded"},
    {PartnerNameTwice, TextPartnerNameTwice, Partner, "name", "NEW-NAME", "partner_name_twice"},
    {PartnerWithoutAddress, TextPartnerWithoutAddress, Partner, "ip", "ADDRESS",
     "partner_without_address"},
    {ProfileNameTwice, TextProfileNameTwice, Profile, "name", "NEW-NAME", "profile_name_twice"},
};

constexpr bool InOrderOfTheChecks()
{
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        if (static_cast<std::size_t>(Rows[i].check) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrderOfTheChecks(), "RowOf finds a check's row by its number");

} // namespace

const SaveCheckRow& RowOf(SaveCheck check)
{
    return Rows[static_cast<std::size_t>(check)];
}

std::span<const SaveCheckRow> SaveCheckRows()
{
    return Rows;
}

Message MessageOf(const SaveCheckFailure& failure, const Configuration& config)
{
    const SaveCheckRow& row = RowOf(failure.check);
    if (failure.check == SaveCheck::ChannelLimitExceeded) {
        const char* name = failure.profile->name.c_str();
        Message message = FormatMessage(row.text, name, failure.partner->name.c_str(), name,
                                        static_cast<int>(failure.profile->maxConn),
                                        static_cast<int>(config.system.numChannel));
        message.text += FormatString(TextChannelLimitAdvice, name);
        return message;
    }
    switch (row.about) {
    case SaveCheckSubject::Local:
        return FormatMessage(row.text);
    case SaveCheckSubject::Partner:
        return FormatMessage(row.text, failure.partner->name.c_str());
    case SaveCheckSubject::Profile:
        return FormatMessage(row.text, failure.profile->name.c_str());
    }
    return {};
}

} // namespace ndis
