#include "tovrik/presentation/pages/items/items_page.h"

#include "tovrik/presentation/components/layout/desktop_scaffold.h"
#include "tovrik/presentation/pages/items/items_page_layouts.h"
#include "tovrik/presentation/dialogs/sheets/actions/quick_add_sheet_action.h"
#include "tovrik/presentation/pages/create_items/create_items_navigation.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"

#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tovrik {

ItemsPage::ItemsPage(QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("itemsPage"));
    // Quick add is a sheet; the full create flow a screen of its own (a sheet on the desktop).
    const auto quickAdd = [this] { QuickAddSheetAction(this).show(); };
    const auto create = [this] { create_items_navigation::open(this); };
    m_scaffold = new DesktopScaffold(items_page::mobileLayout(quickAdd, create), items_page::desktopLayout(create));
    setParts({tovrik_ui::grow(new DisableFocusPageWrapper(m_scaffold))});
    // Ctrl+F (the platform's find keys) goes to the search field shown, unless a sheet is over it.
    auto *find = new QShortcut(QKeySequence::Find, this, this, [this] { focusSearch(); });
    find->setContext(Qt::WindowShortcut);
}

void ItemsPage::focusSearch()
{
    for (auto *sheet : window()->findChildren<tovrik_ui::PagedModalSheet *>())
        if (sheet->isVisible())
            return;
    for (auto *field : findChildren<ItemsSearchField *>()) {
        if (field->isVisible() && field->lineEdit()) {
            field->lineEdit()->setFocus(Qt::ShortcutFocusReason);
            field->lineEdit()->selectAll();
            return;
        }
    }
}

} // namespace tovrik
