#pragma once

#include "config/model.h"

#include <cstdint>
#include <vector>

namespace ndis {

// What refuses a save, in the order the editor asks.
enum class SaveCheck : std::uint8_t {
    LocalX121AddressMissing, // a partner needs a local X.121 address and none is set
    LocalPppIdMissing,       // a partner needs a local PPP ID and none is set
    ChannelLimitExceeded,    // a used profile allows more B channels than numChannel
};

struct SaveCheckFailure
{
    SaveCheck check;
    HostRecord* partner = nullptr;    // the partner to select, where one is concerned
    ProfileRecord* profile = nullptr; // ChannelLimitExceeded: the profile over the limit
};

// Every check that refuses saving `config`, in order; empty when the save may go on. The editor
// acts on the first, the command line reports them all.
std::vector<SaveCheckFailure> FailedSaveChecks(Configuration& config);

} // namespace ndis
