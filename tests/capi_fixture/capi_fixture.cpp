#include "capi_fixture.h"

#include <cstdlib>
#include <cstring>

// Checks the stand-in against the library's own declarations; the functions keep its parameter
// names.
#define __NO_CAPIUTILS__
#include <capi20.h>

namespace {

constexpr unsigned ManufacturerSize = 64;

CapiFixtureScript script{};
CapiFixtureRecord record{0, -1, -1};

// For runs of the whole editor, which cannot script the library: the environment variable
// NDISCFG_CAPI_FIXTURE_CONTROLLERS="2,2" makes an installed driver of the manufacturer the editor
// looks for, with one controller per number, each offering that many B channels.
__attribute__((constructor)) void ScriptFromEnvironment()
{
    const char* controllers = std::getenv("NDISCFG_CAPI_FIXTURE_CONTROLLERS");
    if (controllers == nullptr || *controllers == '\0') {
        return;
    }
    script.manufacturer = "Dravon (stand-in)";
    for (const char* at = controllers;
         *at != '\0' && script.controllerCount < CapiFixtureMaxControllers;) {
        char* end = nullptr;
        const unsigned long channels = std::strtoul(at, &end, 10);
        if (end == at) {
            break;
        }
        script.bChannels[script.controllerCount++] = static_cast<unsigned short>(channels);
        at = *end == ',' ? end + 1 : end;
    }
}

} // namespace

extern "C" {

void capi_fixture_set_script(const CapiFixtureScript* next)
{
    script = *next;
    record = CapiFixtureRecord{0, -1, -1};
}

const CapiFixtureRecord* capi_fixture_record(void)
{
    return &record;
}

unsigned capi20_isinstalled(void)
{
    return script.installedResult;
}

unsigned char* capi20_get_manufacturer(unsigned, unsigned char* Buf)
{
    if (script.manufacturer == nullptr) {
        return nullptr;
    }
    std::strncpy(reinterpret_cast<char*>(Buf), script.manufacturer, ManufacturerSize);
    return Buf;
}

#ifndef CAPI_FIXTURE_WITHOUT_PROFILE
constexpr unsigned ProfileSize = 64;

static void WriteLittleEndian(unsigned char* at, unsigned short value)
{
    at[0] = static_cast<unsigned char>(value & 0xff);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// As libcapi20: controller 0 gets the controller count only, controller n its whole profile.
unsigned capi20_get_profile(unsigned Controller, unsigned char* Buf)
{
    ++record.profileCalls;
    record.lastProfileController = static_cast<int>(Controller);
    if (script.profileResult != 0) {
        return script.profileResult;
    }
    if (Controller == 0) {
        WriteLittleEndian(Buf, script.controllerCount);
        return 0;
    }
    std::memset(Buf, 0, ProfileSize);
    WriteLittleEndian(Buf, script.controllerCount);
    if (Controller <= CapiFixtureMaxControllers) {
        WriteLittleEndian(Buf + 2, script.bChannels[Controller - 1]);
    }
    return 0;
}
#endif

void capi20ext_set_tracelevel(int level)
{
    record.traceLevel = level;
}

} // extern "C"
