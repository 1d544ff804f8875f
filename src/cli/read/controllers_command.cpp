/*
 * Asks the driver for its controllers and prints their number and the B channels of each, as text
 * or as one JSON object. The command's words are checked first, so a usage error ends before the
 * driver is asked. A driver that gives no answer is not a failure: both printers report it and the
 * exit code stays Clean.
 */
#include "cli/read/controllers_command.h"

#include "cli/cli_text.h"
#include "cli/command_arguments.h"

#include <nlohmann/json.hpp>

namespace ndis {

void PrintControllers(const ControllerInventory& inventory, bool driverAnswered, std::ostream& out)
{
    // The count line below is written in this case too, so the text holds it with or without a
    // driver.
    if (!driverAnswered) {
        out << NoDriverLine;
    }
    out << "controllers: " << inventory.ControllerCount << '\n';
    // Numbered from 0, as the local settings dialog captions their boxes.
    for (std::int16_t i = 0; i < inventory.ControllerCount; ++i) {
        out << "controller " << i << ": " << inventory.BChannels[static_cast<std::size_t>(i)]
            << " B channels\n";
    }
}

void PrintControllersJson(const ControllerInventory& inventory, bool driverAnswered,
                          std::ostream& out)
{
    // Made an array from the start: a default json value is null, and a list without controllers
    // has to print as [].
    nlohmann::ordered_json controllers = nlohmann::ordered_json::array();
    for (std::int16_t i = 0; i < inventory.ControllerCount; ++i) {
        controllers.push_back(
            {{"controller", i}, {"b_channels", inventory.BChannels[static_cast<std::size_t>(i)]}});
    }
    // One controller with 2 B channels gives
    // {"driver":true,"controllers":[{"controller":0,"b_channels":2}]}; ordered_json keeps the
    // members in this order.
    out << nlohmann::ordered_json{{"driver", driverAnswered}, {"controllers", controllers}}.dump()
        << '\n';
}

ExitCode RunControllers(const std::vector<std::string>& operands, std::istream&, std::ostream& out,
                        std::ostream& err)
{
    constexpr std::string_view Switches[] = {"--json"};
    const CommandArguments arguments = SplitArguments(operands, {Switches, {}});
    if (!arguments.problem.empty() || !arguments.operands.empty()) {
        err << "ndiscfg-cli: controllers: "
            << (arguments.problem.empty() ? std::string(CliText("takes no operands"))
                                          : arguments.problem)
            << "\n"
            << CliText("Try 'ndiscfg-cli --help' for more information.\n");
        return ExitCode::Usage;
    }
    ControllerInventory inventory;
    const bool answered = DiscoverControllers(inventory);
    if (arguments.Has("--json")) {
        PrintControllersJson(inventory, answered, out);
    } else {
        PrintControllers(inventory, answered, out);
    }
    return ExitCode::Clean;
}

} // namespace ndis
