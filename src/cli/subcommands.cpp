#include "cli/subcommands.h"

#include "cli/check_command.h"
#include "cli/controllers_command.h"
#include "cli/format_command.h"

namespace ndis {
namespace {

constexpr Subcommand SubcommandTable[] = {
    {"check", "FILE", 1,
     "report every problem met while reading FILE, as the editor\n"
     "shows it, then the checks the editor makes before saving;\n"
     "prints nothing when all is well",
     RunCheck},
    {"format", "FILE", 1,
     "write FILE to standard output exactly as the editor saves it\n"
     "(CR LF line ends); the reading report goes to standard error",
     RunFormat},
    {"controllers", "", 0,
     "show the ISDN controllers and the B channels of each, as\n"
     "the editor finds them through the CAPI library; without\n"
     "the library or a driver: 16 controllers, 2 B channels each",
     RunControllers},
};

} // namespace

std::span<const Subcommand> Subcommands()
{
    return SubcommandTable;
}

} // namespace ndis
