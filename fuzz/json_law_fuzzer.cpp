// libFuzzer entry: any bytes read as a configuration file that check accepts must export to
// JSON that imports to the bytes the save writes for the file.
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
    if (!ndis::ExportImportsToTheSavedBytes(
            std::string_view(reinterpret_cast<const char*>(data), size), failure)) {
        std::fputs(failure.c_str(), stderr);
        std::abort();
    }
    return 0;
}
