#pragma once

#include "helper/helper_exit.h"
#include "helper/helper_request.h"

#include <string>
#include <string_view>

namespace ndis {

struct HelperOutcome
{
    HelperExit status = HelperExit::SaveFailed;
    std::string line; // what happened, for standard error; never the bytes
};

// Saves `bytes` over the request's file as the editor's own save would, once every rule of the
// helper holds: a file named ndis.cfg (any case), a regular one or none at the end of its links,
// still the file and folder the editor loaded, and bytes that are a configuration the editor
// would write. Anything else changes nothing.
HelperOutcome SaveAsAdministrator(const HelperRequest& request, std::string_view bytes);

} // namespace ndis
