// libFuzzer entry: any bytes must read, write and settle after one round trip without a crash
// or a sanitizer report.
#include "round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string failure;
    if (!ndis::RoundTripIsStable(std::string_view(reinterpret_cast<const char*>(data), size),
                                 failure)) {
        std::fputs(failure.c_str(), stderr);
        std::abort();
    }
    return 0;
}
