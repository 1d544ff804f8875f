#pragma once

#include "capi/capidef.h"

#include <memory>

namespace ndis {

// For tests only: the path of a stand-in library with scripted answers. When it is set, that
// library is the only one tried; the program itself never sets it.
inline constexpr const char* CapiLibraryVariable = "NDISCFG_CAPI_LIBRARY";

// The system's CAPI 2.0 library (libcapi20.so.3, else libcapi20.so), loaded at run time so that
// the program also starts where it is not installed. Null when no library can be loaded or one of
// the three functions is missing.
std::unique_ptr<CapiFunctions> LoadLibCapi20();

} // namespace ndis
