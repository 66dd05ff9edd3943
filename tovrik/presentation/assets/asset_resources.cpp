#include "tovrik/presentation/assets/asset_resources.h"

#include <QtGlobal>

// Outside any namespace, as resource registration requires.
static void initAssetResources()
{
    Q_INIT_RESOURCE(illustrations);
    Q_INIT_RESOURCE(lottie);
}

namespace tovrik {

void ensureAssetResources()
{
    static const bool registered = (initAssetResources(), true);
    Q_UNUSED(registered);
}

} // namespace tovrik
