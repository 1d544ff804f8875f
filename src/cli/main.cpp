#include "cli/command_line.h"
#include "resources/catalogue.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Our own stream buffers: format writes megabytes, and a failed write must show at the flush.
    std::ios::sync_with_stdio(false);
    ndis::OpenCatalogue();
    // Under a file-size limit a save must fail with EFBIG, and say so, rather than end the
    // process half way through writing; the editor does the same.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ndis::ExitCode code = ndis::RunCommandLine(arguments, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return static_cast<int>(code);
}
