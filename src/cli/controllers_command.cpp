/*
 * Prints the ISDN controllers found and their B channels; whether a driver answered decides only
 * about the note above the figures, not about the exit code.
 */
#include "cli/controllers_command.h"

namespace ndis {

void PrintControllers(const ControllerInventory& inventory, bool driverAnswered, std::ostream& out)
{
    if (!driverAnswered) {
        out << NoDriverLine;
    }
    out << "controllers: " << inventory.ControllerCount << '\n';
    // Numbered from 0, as the local settings dialog captions their boxes.
    for (std::int16_t i = 0; i < inventory.ControllerCount; ++i) {
        // The index is bounded by ControllerCount alone, which must not exceed the entries of
        // BChannels.
        out << "controller " << i << ": " << inventory.BChannels[static_cast<std::size_t>(i)]
            << " B channels\n";
    }
}

ExitCode RunControllers(const std::vector<std::string>&, std::istream&, std::ostream& out,
                        std::ostream&)
{
    ControllerInventory inventory;
    const bool answered = DiscoverControllers(inventory);
    PrintControllers(inventory, answered, out);
    return ExitCode::Clean;
}

} // namespace ndis
