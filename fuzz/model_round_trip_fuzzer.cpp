// libFuzzer entry: whatever a file holds, saving it and loading the result gives back the same
// configuration, but for the differences the format is known to have.
#include "model_round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string failure;
    if (!ndis::ModelSurvivesRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size),
                                      failure)) {
        std::fputs(failure.c_str(), stderr);
        std::abort();
    }
    return 0;
}
