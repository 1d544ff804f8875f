#include "cli/read/controllers_command.h"

#include "capi/libcapi20.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace ndis {
namespace {

TEST(ControllersCommandTest, PrintsCountThenEachControllersChannels)
{
    ControllerInventory inventory;
    inventory.ControllerCount = 2;
    // Controller 1 keeps the count the inventory starts with, which the last expected line shows
    // as 2.
    inventory.BChannels[0] = 30;
    std::ostringstream out;

    PrintControllers(inventory, true, out);

    EXPECT_EQ(out.str(), "controllers: 2\n"
                         "controller 0: 30 B channels\n"
                         "controller 1: 2 B channels\n");
}

TEST(ControllersCommandTest, WithoutLibraryShowsSixteenControllersAndSucceeds)
{
    ASSERT_EQ(setenv(CapiLibraryVariable, "/nonexistent/libcapi20.so.3", 1), 0);
    std::ostringstream out;
    std::ostringstream err;

    std::istringstream in;
    const ExitCode status = RunControllers({}, in, out, err);

    // Cleared before the checks so that later tests in this process do not inherit the path.
    unsetenv(CapiLibraryVariable);
    EXPECT_EQ(status, ExitCode::Clean);
    EXPECT_EQ(err.str(), "");
    std::string expected = std::string(NoDriverLine) + "controllers: 16\n";
    for (int controller = 0; controller < 16; ++controller) {
        expected += "controller " + std::to_string(controller) + ": 2 B channels\n";
    }
    EXPECT_EQ(out.str(), expected);
}

} // namespace
} // namespace ndis
