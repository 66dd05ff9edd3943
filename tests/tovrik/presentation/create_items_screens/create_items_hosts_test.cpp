#include "create_items_fixture.h"

#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/components/create_items/create_items_page_body_sliver.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/pages/create_items/create_items_full_sheet_page.h"
#include "tovrik/presentation/pages/create_items/create_items_page.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/context_menu/context_menu_layer.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include <QScrollBar>

using namespace createitems;

namespace {

class CreateItemsHostsTest : public CreateItemsTest {
protected:
    // The desktop top bar's create button (from 768) or a long press on the floating button.
    void advancedCreate()
    {
        if (auto *create = router->navigator()->findChild<QWidget *>("createItem"); create && create->isVisible()) {
            tap(create);
        } else {
            auto *fab = router->navigator()->findChild<AnimatedFloatingActionButton *>();
            ASSERT_NE(fab, nullptr);
            QTest::mousePress(fab, Qt::LeftButton, {}, fab->rect().center());
            advance(AnimatedFloatingActionButton::longPressMs + 50);
            QTest::mouseRelease(fab, Qt::LeftButton, {}, fab->rect().center());
        }
        advance(400);
    }
    QAbstractScrollArea *formScroll() { return sheet()->currentPageView()->findChild<SegmentScrollView *>(); }
    // Runs the entry of the form's "more" menu called `title`.
    void menu(const QString &title)
    {
        auto *more = sheet() ? onTop<CContextMenu>("createItemsMenu") : router->navigator()->findChild<CContextMenu *>("createItemsMenu");
        ASSERT_NE(more, nullptr);
        for (const CContextMenuItem &item : more->items())
            if (item.title.resolve(host().theme().texts()) == title) {
                item.onTap();
                advance(400);
                return;
            }
        ADD_FAILURE() << "no entry " << title.toStdString();
    }
    QStringList chosenForDuplicate() { return container().read(selectionSheetStateProvider("item_selection_sheet")).values(); }
    void choose()
    {
        tap(sheet()->findChild<QWidget *>("choose")->findChild<CButton *>());
        advance(400);
    }
};

// Advanced create opens the sheet page from a width of 768 and the create-items screen below.
TEST_F(CreateItemsHostsTest, TheWindowWidthChoosesTheHost)
{
    window(767);
    advancedCreate();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "CreateItemsRoute"}));
    EXPECT_NE(router->currentPage()->findChild<CreateItemsPageBodySliver *>(), nullptr);
    router->pop();
    advance(400);

    host().resize(768, 820);
    settle();
    advancedCreate();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(pageIds(), QStringList{"create_items_full_sheet_page"});
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    EXPECT_EQ(onTop<QWidget>("sheetBack"), nullptr);
    // While the sheet is open the creation state lives on: what is typed stays.
    creation().updateItemName("Hammer");
    advance(1100);
    EXPECT_EQ(state().itemDraft.name, "Hammer");
}

// The form's entries fade in before they have a size: nothing is grabbed at no size, so Qt has
// nothing to warn about while the sheet opens.
TEST_F(CreateItemsHostsTest, TheSheetOpensWithoutRenderWarnings)
{
    static QStringList messages;
    messages.clear();
    window(1100, 700);
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { messages.append(text); });
    advancedCreate();
    advance(600);
    qInstallMessageHandler(previous);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(messages.filter(QStringLiteral("QWidget::render")), QStringList());
}

// The sheet comes back where it was left; a creation sends the next one to the top.
TEST_F(CreateItemsHostsTest, TheSheetKeepsItsScrollPositionUntilACreation)
{
    window(1100, 700);
    advancedCreate();
    formScroll()->verticalScrollBar()->setValue(640);
    advance(100);
    EXPECT_EQ(container().read(createItemsScrollOffsetProvider), 640);
    sheet()->dismiss();
    advance(400);
    advancedCreate();
    advance(600);
    EXPECT_EQ(formScroll()->verticalScrollBar()->value(), 640);
    EXPECT_EQ(logged("[SCROLL] jumped to: 640"), 1);

    formScroll()->verticalScrollBar()->setValue(0);
    type(sheet()->currentPageView(), "creationName", "Hammer");
    ASSERT_TRUE(codesArrive());
    formScroll()->verticalScrollBar()->setValue(640);
    tap(onTop<CButton>("createItemsButton"));
    advance(600);
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Hammer").isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return container().read(createItemsScrollOffsetProvider) == 0; }));
    ASSERT_TRUE(createdBarShows());
    advancedCreate();
    advance(600);
    EXPECT_EQ(formScroll()->verticalScrollBar()->value(), 0);
}

// "Duplicate from existing" offers the last source chosen; the sheet's picker keeps the filter
// applied in it for the next time.
TEST_F(CreateItemsHostsTest, TheDuplicatePickerStartsFromTheLastSourceAndKeepsItsFilterInTheSheet)
{
    window(1100);
    advancedCreate();
    menu("Duplicate from existing");
    EXPECT_EQ(pageIds(), (QStringList{"create_items_full_sheet_page", "items_selection_sheet_page"}));
    EXPECT_TRUE(chosenForDuplicate().isEmpty());
    container().notifier(selectionSheetStateProvider("item_selection_sheet")).selectAll({"drill"});
    advance(100); // the choose bar shows the choice on the next frame
    choose();
    ASSERT_TRUE(waitFor([&] { return state().itemDraft.name == "Drill"; }));
    EXPECT_EQ(pageIds(), QStringList{"create_items_full_sheet_page"});

    menu("Duplicate from existing");
    EXPECT_EQ(chosenForDuplicate(), QStringList{"drill"});
    ItemsFilter narrowed;
    narrowed.locationIds = QStringList{"shed"};
    container().notifier(itemsFilterSelectionProvider).setState(narrowed);
    tap(sheet()->findChild<QWidget *>("filterControl"));
    advance(400);
    onTop<SheetConfirmButton>("applyFilter")->button()->tap();
    advance(400);
    EXPECT_EQ(state().itemsSelectionFilter.locationIds, QStringList{"shed"});
    // Confirming without a choice leaves the form as it was.
    container().notifier(selectionSheetStateProvider("item_selection_sheet")).clear();
    advance(100);
    choose();
    EXPECT_EQ(state().itemDraft.name, "Drill");
}

// "Unselect" empties the form at once, the name and description fields included.
TEST_F(CreateItemsHostsTest, UnselectEmptiesTheFormAtOnce)
{
    window(420);
    router->push(CreateItemsRoute());
    advance(600);
    QWidget *screen = router->currentPage();
    type(screen, "creationName", "Hammer");
    type(screen, "creationDescription", "Heavy");
    menu("Unselect");
    EXPECT_EQ(screen->findChild<CTextInput *>("creationName")->text(), "");
    EXPECT_EQ(screen->findChild<CTextInput *>("creationDescription")->text(), "");
    // Stored without the second's delay.
    EXPECT_TRUE(waitFor([&] { return reg.settings.current().itemCreationState == std::optional(ItemCreationState{}); }));
}

} // namespace
