/*
 * Checks what the items page does with a filter confirmed in the sheet, on the narrow and on the
 * desktop layout. A test mounts the page at a width that selects the layout, opens the filter
 * sheet from that layout's own control and applies it unchanged. The result is then read from
 * itemsFilterProvider, and on the narrow layout from the stored settings and the page's widgets
 * too.
 */
#include "tovrik/presentation/components/layout/items_screen_fixture.h"

#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/pages/items/items_body_content.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QTest>

using namespace layouttest;
using namespace tovrik;
using namespace tovrik_ui;

namespace {

class ItemsPageFilterTest : public ItemsScreenTest {
protected:
    // Waits for the sheet, checks that the filter page is on top and presses its button. It
    // returns void because the ASSERT macros need that.
    void applyInOpenSheet()
    {
        advance(600);
        auto *sheet = host().findChild<PagedModalSheet *>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->pageIds().last(), QStringLiteral("items_filter_selection_sheet_page_id"));
        sheet->currentPageView()->findChild<CButton *>()->tap();
        advance(600);
    }
};

// On the narrow layout an unchanged default filter comes back with showAll on: one active
// condition, and the list in place of the dashboard.
TEST_F(ItemsPageFilterTest, ConfirmingTheDefaultFilterOnMobileShowsTheList)
{
    start();
    auto *page = mount(new ItemsPage, 400, 800);
    auto *body = shown<ItemsBodyContent>(page, QString());
    ASSERT_NE(body, nullptr);
    // Establishes the starting point: the dashboard is due before the filter is confirmed, so the
    // last check shows a real change.
    EXPECT_TRUE(body->dashboardDue());
    shown<CAppBar>(page, "itemsAppBar")->titleArea()->tap();
    applyInOpenSheet();
    EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{.showAll = true});
    EXPECT_EQ(settings->current().itemsFilter, ItemsFilter{.showAll = true});
    EXPECT_EQ(shown<CChip>(page, "filterCount")->accessibleName(), QStringLiteral("1"));
    EXPECT_FALSE(body->dashboardDue());
}

// The desktop top bar puts the applied filter in place as it is.
TEST_F(ItemsPageFilterTest, TheDesktopTopBarAppliesTheFilterUnchanged)
{
    // Starts from a non-default sort field, so the result shows that the filter was kept and that
    // showAll was not added.
    start(LocalSettings{.itemsFilter = ItemsFilter{.sortBy = ItemSortField::name}});
    auto *page = mount(new ItemsPage, 1100, 800);
    auto *bar = shown<DesktopTopBar>(page, "desktopTopBar");
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->filterButton(), Qt::LeftButton);
    applyInOpenSheet();
    EXPECT_EQ(container().read(itemsFilterProvider), ItemsFilter{.sortBy = ItemSortField::name});
}

} // namespace
