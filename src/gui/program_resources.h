#pragma once

namespace ndis {

// Makes the pictures and icons compiled into the GUI library reachable under ":/". Safe to call
// more than once.
void RegisterProgramResources();

} // namespace ndis
