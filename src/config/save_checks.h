#pragma once

#include "config/model.h"

#include <cstdint>
#include <functional>
#include <string>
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

// The editor's message for a failure: its string number and its text with the names filled in.
// The two local addresses' are questions, as the editor offers to enter the address.
struct SaveCheckMessage
{
    int textId;
    std::string text;
};
SaveCheckMessage MessageOf(const SaveCheckFailure& failure, const Configuration& config);

// Every check that refuses saving `config`, in order; empty when the save may go on. The first
// three fail at most once; the others once for every record concerned, in list order.
// The editor acts on the first failure, the command line reports them all.
std::vector<SaveCheckFailure> FailedSaveChecks(Configuration& config);

// The same failures handed to `report` one by one as they are found, so that a file of a million
// partners without addresses needs no list of them.
void ReportFailedSaveChecks(Configuration& config,
                            const std::function<void(const SaveCheckFailure&)>& report);

} // namespace ndis
