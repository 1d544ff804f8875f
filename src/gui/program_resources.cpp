#include "gui/program_resources.h"

#include <QtGlobal>

// Resources in a static library are registered by name, which only works from the global
// namespace.
static void RegisterResourcesByName()
{
    Q_INIT_RESOURCE(resources);
}

namespace ndis {

void RegisterProgramResources()
{
    RegisterResourcesByName();
}

} // namespace ndis
