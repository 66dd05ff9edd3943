#include "tovrik/presentation/pages/items/items_page.h"

#include "tovrik/presentation/components/layout/desktop_scaffold.h"
#include "tovrik/presentation/pages/items/items_page_layouts.h"
#include "tovrik/presentation/dialogs/sheets/actions/quick_add_sheet_action.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"

#include <QVBoxLayout>

namespace tovrik {

ItemsPage::ItemsPage(QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("itemsPage"));
    // Quick add is a sheet; the full create flow a screen of its own (a sheet on the desktop).
    const auto quickAdd = [this] { QuickAddSheetAction(this).show(); };
    const auto create = [this] { create_items_navigation::open(this); };
    m_scaffold = new DesktopScaffold(items_page::mobileLayout(quickAdd, create), items_page::desktopLayout(create));
    column()->addWidget(new DisableFocusPageWrapper(m_scaffold), 1);
}

} // namespace tovrik
