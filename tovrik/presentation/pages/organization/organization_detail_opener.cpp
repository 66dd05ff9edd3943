#include "tovrik/presentation/pages/organization/organization_detail_opener.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"

namespace tovrik {

// The detail screen comes with its own part of the application; until then its place says so.
void openOrganizationDetail(QWidget *from, const QString &organizationId)
{
    AdaptiveNavigation::navigateToChild(
        from,
        [](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
            return std::make_unique<NotBuiltSheetPage>(opening.colorScheme, canBack, opening.close,
                                                       QStringLiteral("OrganizationDetailRoute"));
        },
        OrganizationDetailRoute(organizationId));
}

} // namespace tovrik
