/*
 * Runs controller discovery through a shared library loaded at run time and picked by the
 * environment variable that CapiLibraryVariable names. The fixture opens the same library, hands
 * it a script of answers and, after the call under test, reads from its record what was asked. The
 * script has to be set before that call, since setting one also resets the record. A library that
 * is missing, lacks a function or reports an error must leave the default inventory.
 */
#include "capi/libcapi20.h"

#include "capi/discovery.h"
#include "capi_fixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ndis {
namespace {

// Loads the stand-in through the real loader. The test holds the library open itself, so the
// loader gets the same instance and the script set here is the one it answers from.
class LibCapi20Test : public testing::Test
{
protected:
    void SetUp() override { UseLibrary(CAPI_FIXTURE_LIBRARY); }

    void TearDown() override
    {
        // Keeps the path from staying set for later tests in the same process.
        unsetenv(CapiLibraryVariable);
        // TearDown also runs after a failed SetUp, when dlopen may have returned null.
        if (fixture != nullptr) {
            dlclose(fixture);
        }
    }

    void UseLibrary(const char* path)
    {
        // The final 1 replaces a value that the surrounding environment may already have set.
        ASSERT_EQ(setenv(CapiLibraryVariable, path, 1), 0);
        fixture = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(fixture, nullptr) << dlerror();
    }

    void Script(const CapiFixtureScript& script)
    {
        // dlsym returns an untyped pointer; the cast restores the signature, which must agree with
        // the one the library defines.
        auto setScript = reinterpret_cast<CapiFixtureSetScriptFunction>(
            dlsym(fixture, "capi_fixture_set_script"));
        ASSERT_NE(setScript, nullptr);
        setScript(&script);
    }

    // The reference leads to the library's own static record, so it shows later calls too and ends
    // with the open handle.
    const CapiFixtureRecord& Record()
    {
        auto record =
            reinterpret_cast<CapiFixtureRecordFunction>(dlsym(fixture, "capi_fixture_record"));
        return *record();
    }

    // The braces zero the remaining fields, which means driver present and profile calls
    // successful. Channel counts a test leaves at 0 are read as two.
    static CapiFixtureScript DriverWith(unsigned short count)
    {
        CapiFixtureScript script{};
        script.manufacturer = "DRAVON ISDN";
        script.controllerCount = count;
        return script;
    }

    void* fixture = nullptr;
};

TEST_F(LibCapi20Test, ReadsControllersThroughTheLibrary)
{
    CapiFixtureScript script = DriverWith(3);
    script.bChannels[0] = 30;
    script.bChannels[1] = 1;
    script.bChannels[2] = 0x0102; // both bytes matter
    Script(script);

    ControllerInventory inventory;
    DiscoverControllers(inventory);

    EXPECT_EQ(inventory.ControllerCount, 3);
    EXPECT_EQ(inventory.BChannels[0], 30);
    EXPECT_EQ(inventory.BChannels[1], 2);
    // 0x0102 is 258; swapped bytes would give 513.
    EXPECT_EQ(inventory.BChannels[2], 0x0102);
    EXPECT_EQ(inventory.BChannels[3], 2);
    // One call for the count and one for each of the three controllers.
    EXPECT_EQ(Record().profileCalls, 4);
    EXPECT_EQ(Record().lastProfileController, 3);
}

TEST_F(LibCapi20Test, SilencesTheLibraryTrace)
{
    Script(DriverWith(1));
    ASSERT_NE(LoadLibCapi20(), nullptr);
    // The level starts at -1, so 0 proves that loading made the call. The record outlives the
    // returned object because the fixture keeps the library open.
    EXPECT_EQ(Record().traceLevel, 0);
}

// libcapi20 answers 0 for "installed" and a CAPI error code otherwise.
TEST_F(LibCapi20Test, ErrorCodeFromIsInstalledMeansNoDriver)
{
    CapiFixtureScript script = DriverWith(2);
    script.installedResult = 0x1009;
    Script(script);

    ControllerInventory inventory;
    // Differs from the default of 16, so the comparison fails if discovery returns without
    // restoring the defaults.
    inventory.ControllerCount = 1;
    DiscoverControllers(inventory);

    EXPECT_EQ(inventory, ControllerInventory{});
    EXPECT_EQ(Record().profileCalls, 0);
}

TEST_F(LibCapi20Test, FailingCallsMeanNoDriver)
{
    CapiFixtureScript noManufacturer = DriverWith(2);
    noManufacturer.manufacturer = nullptr;
    CapiFixtureScript profileError = DriverWith(2);
    profileError.bChannels[0] = 30;
    profileError.profileResult = 0x1108;

    for (const CapiFixtureScript& script : {noManufacturer, profileError}) {
        Script(script);
        ControllerInventory inventory;
        DiscoverControllers(inventory);
        EXPECT_EQ(inventory, ControllerInventory{});
    }
}

TEST_F(LibCapi20Test, LibraryWithoutAllFunctionsIsNotUsed)
{
    // UseLibrary overwrites the handle and TearDown closes just one, so the first must be released
    // here.
    dlclose(fixture);
    UseLibrary(CAPI_FIXTURE_LIBRARY_WITHOUT_PROFILE);

    EXPECT_EQ(LoadLibCapi20(), nullptr);
    ControllerInventory inventory;
    inventory.ControllerCount = 1;
    DiscoverControllers(inventory);
    EXPECT_EQ(inventory, ControllerInventory{});
}

TEST_F(LibCapi20Test, MissingLibraryGivesDefaultsWithoutFallingBack)
{
    const std::string missing = std::string(CAPI_FIXTURE_LIBRARY) + ".missing";
    // Only the variable changes; the handle from SetUp stays open for TearDown.
    ASSERT_EQ(setenv(CapiLibraryVariable, missing.c_str(), 1), 0);

    EXPECT_EQ(LoadLibCapi20(), nullptr);
    ControllerInventory inventory;
    inventory.ControllerCount = 1;
    DiscoverControllers(inventory);
    EXPECT_EQ(inventory, ControllerInventory{});
}

// Where libcapi20 is installed and no ISDN driver runs, as on build machines.
TEST(SystemLibCapi20Test, WithoutDriverGivesDefaults)
{
    unsetenv(CapiLibraryVariable);
    const std::unique_ptr<CapiFunctions> library = LoadLibCapi20();
    if (!library) {
        GTEST_SKIP() << "libcapi20 is not installed";
    }
    if (library->ApiInstalled() != 0) {
        GTEST_SKIP() << "a CAPI driver is present";
    }
    ControllerInventory inventory;
    inventory.ControllerCount = 1;
    // Passes the instance whose installed answer was just examined, so discovery does not load
    // another.
    DiscoverControllers(inventory, *library);
    EXPECT_EQ(inventory, ControllerInventory{});
}

} // namespace
} // namespace ndis
