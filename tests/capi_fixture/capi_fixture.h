#pragma once

// A stand-in for libcapi20 with scripted answers, for loading through the real loader. The test
// opens the same library itself to script it and to read what was asked.

#ifdef __cplusplus
extern "C" {
#endif

enum { CapiFixtureMaxControllers = 20 };

struct CapiFixtureScript
{
    unsigned installedResult; // what capi20_isinstalled returns; 0 means a driver is present
    const char* manufacturer; // null makes capi20_get_manufacturer fail
    unsigned profileResult;   // what capi20_get_profile returns; 0 means success
    unsigned short controllerCount;
    unsigned short bChannels[CapiFixtureMaxControllers]; // entry i for controller i + 1
};

struct CapiFixtureRecord
{
    int profileCalls;
    int lastProfileController;
    int traceLevel; // -1 until capi20ext_set_tracelevel is called
};

typedef void (*CapiFixtureSetScriptFunction)(const struct CapiFixtureScript*);
typedef const struct CapiFixtureRecord* (*CapiFixtureRecordFunction)(void);

#ifdef __cplusplus
}
#endif
