#pragma once

#include "config/model.h"
#include "resources/message.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace ndis {

// What refuses a save, in the order the editor asks.
enum class SaveCheck : std::uint8_t {
    LocalX121AddressMissing, // a partner needs a local X.121 address and none is set
    LocalPppIdMissing,       // a partner needs a local PPP ID and none is set
    ChannelLimitExceeded,    // a used profile allows more B channels than numChannel
    PartnerNameTwice,        // the partner's name is an earlier partner's, ignoring case
    PartnerWithoutAddress,   // the partner's IP address is 0.0.0.0: the writer leaves it out
    ProfileNameTwice,        // the profile's name is an earlier profile's, ignoring case
};

struct SaveCheckFailure
{
    SaveCheck check;
    HostRecord* partner = nullptr;    // the partner to select, where one is concerned
    ProfileRecord* profile = nullptr; // the profile over the limit or of a taken name
};

// What a check is about: the record whose field the user corrects.
enum class SaveCheckSubject : std::uint8_t {
    Local,   // the local system settings
    Partner, // the partner of the failure
    Profile, // the profile of the failure
};

// One check as the editor and the command line present it.
struct SaveCheckRow
{
    SaveCheck check;
    // The editor's message; the two local values' are questions, as the editor offers to enter
    // them.
    StringId text;
    SaveCheckSubject about;
    std::string_view field; // to correct, by its name in the field table of `about`
    // What the command line's hint gives the field, a placeholder for the user's choice; empty
    // where it gives no hint or works the value out (the channel limit's count).
    std::string_view value;
    std::string_view kind; // in the answers of check --json
};

// The row of a check.
const SaveCheckRow& RowOf(SaveCheck check);

// Every row, in the order of the checks.
std::span<const SaveCheckRow> SaveCheckRows();

// The editor's message for a failure, with the names (and for the channel limit, both counts)
// filled in.
Message MessageOf(const SaveCheckFailure& failure, const Configuration& config);

// Every check that refuses saving `config`, in order; empty when the save may go on. The first
// three fail at most once; the others once for every record concerned, in list order.
// The editor acts on the first failure, the command line reports them all.
std::vector<SaveCheckFailure> FailedSaveChecks(Configuration& config);

// The same failures handed to `report` one by one as they are found, so that a file of a million
// partners without addresses needs no list of them.
void ReportFailedSaveChecks(Configuration& config,
                            const std::function<void(const SaveCheckFailure&)>& report);

} // namespace ndis
