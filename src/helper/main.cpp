// ndiscfg-save-helper: saves a configuration over a file the user may not write, as root,
// started by pkexec for the editor. See admin_save.h for what it agrees to write.
#include "helper/admin_save.h"
#include "helper/bounded_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Far above any driver's file (100,000 partners take about 50 MB), and a bound on what a caller
// can make a root process hold.
constexpr std::size_t MaxConfigurationBytes = std::size_t{256} << 20;

ndis::HelperOutcome Run(int argc, char** argv)
{
    const std::optional<ndis::HelperRequest> request =
        ndis::ParseHelperRequest({argv + (argc > 0 ? 1 : 0), argv + argc});
    if (!request) {
        return {ndis::HelperExit::Usage, "usage: ndiscfg-save-helper PATH DEVICE:INODE|- "
                                         "DEVICE:INODE < configuration"};
    }
    std::string bytes;
    switch (ndis::ReadBoundedInput(STDIN_FILENO, MaxConfigurationBytes, bytes)) {
    case ndis::BoundedInput::Read:
        return ndis::SaveAsAdministrator(*request, bytes);
    case ndis::BoundedInput::TooLarge:
        return {ndis::HelperExit::BytesRefused, "not saved: more bytes than any configuration"};
    case ndis::BoundedInput::Failed:
        break;
    }
    return {ndis::HelperExit::SaveFailed,
            std::string("not saved: standard input cannot be read: ") + std::strerror(errno)};
}

// The line names the path the caller gave, which may hold anything: it stays one line.
std::string Printable(std::string line)
{
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    const ndis::HelperOutcome outcome = Run(argc, argv);
    std::fprintf(stderr, "ndiscfg-save-helper: %s\n", Printable(outcome.line).c_str());
    return static_cast<int>(outcome.status);
}
