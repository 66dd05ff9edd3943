/*
 * Lays out the create-items screen as an app bar above a scroll area, and fills that area when the
 * page is shown. The menu in the bar leads to a sheet for choosing an item, whose answer goes
 * straight into the creation state and not back through the page. The form and the menu therefore
 * meet only in that shared state.
 */
#include "tovrik/presentation/pages/create_items/create_items_page.h"

#include "tovrik/presentation/components/create_items/create_items_page_body_sliver.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/create_items/create_items_menu.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"
#include "tovrik/presentation/utils/page_scroll_area.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The item to copy, chosen in a sheet of its own; a filter applied there is not kept.
void selectItemToDuplicate(QWidget *page)
{
    // The callback below keeps the container and not the page, so a choice does not depend on the
    // page still existing. The container has to outlive the sheet.
    foundation::ProviderContainer *container = &ProviderScope::of(page);
    const ItemCreationState state = container->read(itemCreationStateProvider);
    // The sheet starts from the state's own filter and with the item already being copied
    // preselected, if there is one.
    SelectItemsSheetAction(page, state.itemsSelectionFilter, state.duplicateItemId ? QStringList{*state.duplicateItemId} : QStringList{}, false,
                           [container](const QStringList &ids) -> QFuture<void> {
                               // An empty choice leaves the creation state as it was, including an
                               // earlier item to copy.
                               if (ids.isEmpty())
                                   return QtFuture::makeReadyFuture();
                               return container->notifier(itemCreationStateProvider).updateDuplicateItemId(ids.first());
                           })
        .show();
}

} // namespace

// The scroll area stays empty after construction, as the form can't be built before the first
// show.
CreateItemsPage::CreateItemsPage(bool canPop, QWidget *parent) : PageScaffold(parent)
{
    setObjectName(QStringLiteral("createItemsPage"));
    // The menu's callback can be called after the page has gone, so it goes through this guard
    // instead of a bare this.
    const QPointer<CreateItemsPage> self(this);
    auto *appBar = new CAppBar({.title = localised(&Translations::createItems),
                                     .leading = canPop ? pageBackButton(this) : nullptr,
                                     .actions = {createItemsMenu([self] {
                                         if (self)
                                             selectItemToDuplicate(self);
                                     })}});
    m_scroll = pageScrollArea();
    m_scroll->setObjectName(QStringLiteral("createItemsPageBody"));
    setParts({appBar, grow(new DisableFocusPageWrapper(m_scroll))});
}

// A page can be shown more than once, for example after being hidden. Testing for existing content
// builds the form on the first show only, so later shows keep the same form and whatever it holds.
void CreateItemsPage::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // The form reads the creation state, which only the window's provider scope holds.
    if (!m_scroll->widget())
        setPageScrollContent(m_scroll, new CreateItemsPageBodySliver);
}

} // namespace tovrik
