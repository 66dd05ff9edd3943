#include "tovrik/presentation/router/app_router.h"

namespace tovrik {

// Compiled with ORDOVA_DEVELOPER_BUILD alone (set on this file only, so that flipping the option
// rebuilds one file rather than the whole tree).
bool AppRouter::isDeveloperBuild()
{
#ifdef ORDOVA_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

} // namespace tovrik
