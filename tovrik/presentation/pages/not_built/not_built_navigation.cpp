/*
 * Hands a destination's name to AdaptiveNavigation twice over, as a builder for the sheet page and
 * as the route of that name, so that either form can be opened.
 */
#include "tovrik/presentation/pages/not_built/not_built_navigation.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"

namespace tovrik {

namespace {
AdaptiveNavigation::PageBuilder notBuiltPage(const QString &destination)
{
    // The name is captured by value, as the builder may be called after the caller's string has
    // gone.
    return [destination](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
        return std::make_unique<NotBuiltSheetPage>(opening.colorScheme, canBack, opening.close, destination);
    };
}
} // namespace

void openNotBuilt(QWidget *context, const QString &destination)
{
    AdaptiveNavigation::navigateTo(context, notBuiltPage(destination), AppRoute(destination));
}

void pushNotBuilt(QWidget *sheetContext, const QString &destination)
{
    AdaptiveNavigation::navigateToChild(sheetContext, notBuiltPage(destination), AppRoute(destination));
}

} // namespace tovrik
