// libFuzzer entry: any bytes given to import must end in a clean refusal or in a configuration
// that passes every check and survives its own export.
#include "import_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string failure;
    if (!ndis::ImportIsClean(std::string_view(reinterpret_cast<const char*>(data), size),
                             failure)) {
        std::fputs(failure.c_str(), stderr);
        std::abort();
    }
    return 0;
}
