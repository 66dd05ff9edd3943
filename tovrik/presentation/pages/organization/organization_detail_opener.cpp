#include "tovrik/presentation/pages/organization/organization_detail_opener.h"

#include "tovrik/presentation/pages/organization/organization_detail_pages.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/screen_size_utils.h"

namespace tovrik {

// Inside a sheet on the desktop the detail is pushed onto it (with a back button); on the desktop
// outside a sheet it opens a sheet of its own; on narrow windows its route is pushed.
void openOrganizationDetail(QWidget *from, const QString &organizationId)
{
    const AdaptiveNavigation::PageBuilder page = [organizationId](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
        return std::make_unique<OrganizationDetailSheetPage>(opening.colorScheme, canBack, opening.close, organizationId);
    };
    const OrganizationDetailRoute route(organizationId);
    if (ScreenSizeUtils::isDesktop(from) && !tovrik_ui::PagedModalSheet::of(from)) {
        AdaptiveNavigation::navigateTo(from, page, route);
        return;
    }
    AdaptiveNavigation::navigateToChild(from, page, route);
}

} // namespace tovrik
