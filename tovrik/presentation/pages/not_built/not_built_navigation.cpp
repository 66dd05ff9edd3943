#include "tovrik/presentation/pages/not_built/not_built_navigation.h"

#include "tovrik/presentation/pages/not_built/not_built_sheet_page.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

namespace {
AdaptiveNavigation::PageBuilder notBuiltPage(const QString &destination)
{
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

void openNotBuiltFromSheet(QWidget *sheetContext, const QString &destination, const std::function<void()> &close)
{
    AdaptiveNavigation::navigateToFromSheet(sheetContext, notBuiltPage(destination), AppRoute(destination), close);
}

void pushNotBuiltPage(QWidget *sheetContext, const QString &destination, const std::function<void()> &close)
{
    tovrik_ui::PagedModalSheet *sheet = tovrik_ui::PagedModalSheet::of(sheetContext);
    if (!sheet)
        return;
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(sheetContext);
    sheet->pushPage(NotBuiltSheetPage(tovrik_ui::AppTheme::of(sheetContext), true, close, destination).build(container));
}

} // namespace tovrik
