#include "cli/controllers_command.h"

namespace ndis {

void PrintControllers(const ControllerInventory& inventory, std::ostream& out)
{
    out << "controllers: " << inventory.ControllerCount << '\n';
    for (std::int16_t i = 0; i < inventory.ControllerCount; ++i) {
        out << "controller " << i + 1 << ": " << inventory.BChannels[static_cast<std::size_t>(i)]
            << " B channels\n";
    }
}

ExitCode RunControllers(const std::vector<std::string>&, std::ostream& out, std::ostream&)
{
    ControllerInventory inventory;
    DiscoverControllers(inventory);
    PrintControllers(inventory, out);
    return ExitCode::Clean;
}

} // namespace ndis
