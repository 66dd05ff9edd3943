/*
 * Maps a developer route's name to a new page; for other names the caller gets nullptr and must
 * handle it.
 */
#include "tovrik/presentation/router/developer_route_pages.h"

#include "tovrik/presentation/pages/components/components_page.h"
#include "tovrik/presentation/router/app_route.h"

namespace tovrik {

QWidget *buildDeveloperRoutePage(const AppRoute &route, bool canPop)
{
    if (route.name() == QLatin1String("ComponentsRoute"))
        return new ComponentsPage(canPop);
    return nullptr;
}

} // namespace tovrik
