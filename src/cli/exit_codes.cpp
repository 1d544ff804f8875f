#include "cli/exit_codes.h"

namespace ndis {
namespace {

constexpr ExitCodeDescription Descriptions[] = {
    {ExitCode::Clean,
     "the file read cleanly and every check passed; an edit was done or had nothing to do"},
    {ExitCode::Problems, "the file read with warnings or a check failed (format still writes)"},
    {ExitCode::CannotOpen, "the file, script or JSON cannot be read whole (nothing is written)"},
    {ExitCode::WriteFailed, "writing the output failed, another program kept writing the file "
                            "for the whole wait, or the file changed since it was read; a file "
                            "being saved is kept as it was"},
    {ExitCode::Refused, "an edit or import was refused; the file is kept as it was"},
    {ExitCode::AnswerLost, "the file was saved, but the answer could not be written"},
    {ExitCode::Usage, "wrong usage"},
};

} // namespace

std::span<const ExitCodeDescription> ExitCodeDescriptions()
{
    return Descriptions;
}

} // namespace ndis
