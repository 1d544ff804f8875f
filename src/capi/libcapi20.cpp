#include "capi/libcapi20.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Only the declarations, where the development files are installed, to hold the signatures below
// to them; the library itself is never linked.
#if __has_include(<capi20.h>)
#define __NO_CAPIUTILS__
#include <capi20.h>
#define NDISCFG_HAVE_CAPI20_HEADER 1
#endif

namespace ndis {
namespace {

using IsInstalledFunction = unsigned (*)();
using GetManufacturerFunction = unsigned char* (*)(unsigned, unsigned char*);
using GetProfileFunction = unsigned (*)(unsigned, unsigned char*);
using SetTraceLevelFunction = void (*)(int);

#ifdef NDISCFG_HAVE_CAPI20_HEADER
static_assert(std::is_same_v<IsInstalledFunction, decltype(&capi20_isinstalled)>);
static_assert(std::is_same_v<GetManufacturerFunction, decltype(&capi20_get_manufacturer)>);
static_assert(std::is_same_v<GetProfileFunction, decltype(&capi20_get_profile)>);
static_assert(std::is_same_v<SetTraceLevelFunction, decltype(&capi20ext_set_tracelevel)>);
#endif

constexpr unsigned CapiNoError = 0;
// Controller 0 stands for the CAPI implementation as a whole.
constexpr unsigned ImplementationController = 0;

struct LibraryCloser
{
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

struct LibCapi20Entries
{
    IsInstalledFunction isInstalled = nullptr;
    GetManufacturerFunction getManufacturer = nullptr;
    GetProfileFunction getProfile = nullptr;
};

// libcapi20 reports success as 0 and failure as a CAPI error code or a null buffer.
class LibCapi20 final : public CapiFunctions
{
public:
    LibCapi20(LibraryHandle handle, const LibCapi20Entries& entries)
        : library(std::move(handle)), entry(entries)
    {
    }

    std::int16_t ApiInstalled() const override
    {
        return entry.isInstalled() == CapiNoError ? 1 : 0;
    }

    bool ApiGetManufacturer(CapiBuffer& buffer) const override
    {
        return entry.getManufacturer(ImplementationController, buffer.data()) != nullptr;
    }

    bool ApiGetProfile(CapiBuffer& buffer, std::int16_t controller) const override
    {
        return entry.getProfile(static_cast<unsigned>(controller), buffer.data()) == CapiNoError;
    }

private:
    LibraryHandle library;
    LibCapi20Entries entry;
};

template <typename Function> Function FindFunction(void* handle, const char* name)
{
    // POSIX guarantees that what dlsym returns for a function converts back to its pointer.
    return reinterpret_cast<Function>(dlsym(handle, name));
}

std::vector<std::string> LibraryCandidates()
{
    // Not honoured where the program runs with raised privileges.
    const char* testLibrary = secure_getenv(CapiLibraryVariable);
    if (testLibrary != nullptr && *testLibrary != '\0') {
        return {testLibrary};
    }
    return {"libcapi20.so.3", "libcapi20.so"};
}

LibraryHandle OpenLibrary()
{
    for (const std::string& name : LibraryCandidates()) {
        if (void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return LibraryHandle(handle);
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<CapiFunctions> LoadLibCapi20()
{
    LibraryHandle handle = OpenLibrary();
    if (!handle) {
        return nullptr;
    }
    LibCapi20Entries entries;
    entries.isInstalled = FindFunction<IsInstalledFunction>(handle.get(), "capi20_isinstalled");
    entries.getManufacturer =
        FindFunction<GetManufacturerFunction>(handle.get(), "capi20_get_manufacturer");
    entries.getProfile = FindFunction<GetProfileFunction>(handle.get(), "capi20_get_profile");
    if (!entries.isInstalled || !entries.getManufacturer || !entries.getProfile) {
        return nullptr;
    }
    // libcapi20 traces every call on stderr unless told otherwise; the program logs nothing.
    if (auto setTraceLevel =
            FindFunction<SetTraceLevelFunction>(handle.get(), "capi20ext_set_tracelevel")) {
        setTraceLevel(0);
    }
    return std::make_unique<LibCapi20>(std::move(handle), entries);
}

} // namespace ndis
