/*
 * Drives the whole items page as a user would: typing in the search field, opening the menu,
 * tapping tiles and resizing between phone and desktop widths. start() sets up the stored settings
 * first, then the page is mounted, and advance() moves time on so that delays and animations run.
 * Results are read either from what is visible on the page, found by object name, or from the
 * providers behind it. The last test walks one page through several states and takes a picture of
 * each.
 */
#include "item_fixtures.h"

#include "tovrik/presentation/components/layout/items_screen_fixture.h"

#include "tovrik/presentation/components/layout/desktop_top_bar.h"
#include "tovrik/presentation/components/searching/items_search_field.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QLineEdit>
#include <QTest>

using namespace layouttest;
using namespace tovrik;

namespace {

class ItemsPageTest : public ItemsScreenTest {
protected:
    // Looks through the whole window and not just the page, and counts each bar that still exists,
    // so titles add up over a test.
    QStringList flashBarTitles()
    {
        QStringList titles;
        for (auto *bar : host().window()->findChildren<tovrik_ui::CFlashBar *>())
            titles << bar->titleText();
        return titles;
    }
    // Null while the page shows something else in place of the cards.
    ItemCardsView *cards(QWidget *page) { return shown<ItemCardsView>(page, "itemCards"); }
    QStringList shownNames(QWidget *page)
    {
        QStringList names;
        if (ItemCardsView *view = cards(page)) {
            for (const ItemWithLabels &entry : view->shownItems())
                names << entry.item.name;
        }
        return names;
    }
};

TEST_F(ItemsPageTest, TheSearchFieldShowsItsClearIconAtOnceAndAppliesOnlyTheLastText)
{
    start();
    auto *page = mount(new ItemsPage, 400, 800);
    auto *field = shown<ItemsSearchField>(page, "itemSearch");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->options().suffixIcon.isNull());

    QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
    EXPECT_FALSE(field->options().suffixIcon.isNull()) << "before the search applies";
    // Erased again before the search applied: the pending "a" never applies.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(field->options().suffixIcon.isNull());
    // Longer than the 300 ms delay, so a pending "a" would have applied by now.
    advance(400);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, std::nullopt);

    QTest::keyClicks(field->lineEdit(), QStringLiteral("charger"));
    // The search applies 300 ms after the last key: nothing at 299, the text at 300.
    advance(299);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, std::nullopt);
    advance(1);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, QStringLiteral("charger"));
    advance(400);
    EXPECT_EQ(shownNames(page), QStringList{"Laptop Charger"});

    // Clearing by the icon does not wait out the typing delay; a single millisecond is enough.
    field->options().onSuffixIconTap();
    advance(1);
    EXPECT_EQ(container().read(itemsFilterProvider).searchQuery, std::nullopt);
    EXPECT_EQ(field->text(), QString());
}

TEST_F(ItemsPageTest, AStoredSearchShowsInTheFieldAndTheListAfterARestart)
{
    // No keys are typed: both the field and the list take the search from the stored filter.
    start(LocalSettings{.itemsFilter = ItemsFilter{.searchQuery = QStringLiteral("Charger")}});
    auto *page = mount(new ItemsPage, 400, 800);
    EXPECT_EQ(shown<ItemsSearchField>(page, "itemSearch")->text(), QStringLiteral("Charger"));
    EXPECT_EQ(shownNames(page), QStringList{"Laptop Charger"});

    // The desktop top bar shares the field and the filter.
    host().resize(1024, host().height());
    settle();
    auto *bar = shown<DesktopTopBar>(page, "desktopTopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->searchField()->text(), QStringLiteral("Charger"));
    EXPECT_EQ(shownNames(page), QStringList{"Laptop Charger"});
}

TEST_F(ItemsPageTest, TheHeaderShowsTheNumberOfActiveFiltersAndItsMenuInOrder)
{
    start();
    auto *page = mount(new ItemsPage, 400, 800);
    EXPECT_NE(shown<QWidget>(page, "filterIcon"), nullptr);
    EXPECT_EQ(shown<QWidget>(page, "filterCount"), nullptr);

    // One location and showAll make two active filters, and the count takes the place of the icon.
    filter().setState(ItemsFilter{.locationIds = QStringList{"demo-label-office"}, .showAll = true});
    advance(200);
    auto *chip = shown<tovrik_ui::CChip>(page, "filterCount");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->accessibleName(), "2");
    EXPECT_EQ(shown<QWidget>(page, "filterIcon"), nullptr);

    auto *menu = shown<tovrik_ui::CContextMenu>(page, "itemsOptions");
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const auto &item : menu->items())
        entries << menu->textOf(item.title);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(entries, (QStringList{"Items filtration", "Organization history", "Bulk Insert", "Editing locations, types and tags"}));
}

TEST_F(ItemsPageTest, TheMenuOpensTheOrganisationHistory)
{
    start();
    auto *page = mount(new ItemsPage, 420, 800);
    auto *menu = shown<tovrik_ui::CContextMenu>(page, "itemsOptions");
    ASSERT_NE(menu, nullptr);
    // The entry is called by position, so its title is checked first; a reordered menu then fails
    // here and does not open something else.
    ASSERT_EQ(menu->textOf(menu->items().at(1).title), "Organization history");
    menu->items().at(1).onTap();
    advance(600);
    const auto sheets = host().window()->findChildren<tovrik_ui::PagedModalSheet *>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first()->pageIds().last(), "organization_history_sheet_page");
}

TEST_F(ItemsPageTest, WithoutAValidOrganizationTheWarningTakesThePlaceOfTheItems)
{
    // Sync is switched on with no organization in the settings, which is the state that counts as
    // not valid.
    start(LocalSettings{.isSyncEnabled = true});
    auto *page = mount(new ItemsPage, 400, 800);
    advance(400);
    EXPECT_NE(shown<QWidget>(page, "noOrganizationWarning"), nullptr);
    EXPECT_EQ(cards(page), nullptr);
    EXPECT_EQ(shown<QWidget>(page, "createFab"), nullptr);

    auto *bar = shown<tovrik_ui::CAppBar>(page, "itemsAppBar");
    ASSERT_NE(bar, nullptr);
    bar->titleArea()->tap();
    advance(100);
    EXPECT_EQ(flashBarTitles(), QStringList{"Organization Required"});

    // The menu still opens; its first two entries warn as well.
    auto *menu = shown<tovrik_ui::CContextMenu>(page, "itemsOptions");
    ASSERT_NE(menu, nullptr);
    // One bar came from the title; each of these two entries adds another, and with the earlier
    // ones still present the total is 3. Opening and closing only shows that the menu works, since
    // onTap is called directly.
    for (int entry : {0, 1}) {
        menu->open();
        advance(200);
        EXPECT_TRUE(menu->isOpen());
        menu->close();
        menu->items()[entry].onTap();
        advance(100);
    }
    EXPECT_EQ(flashBarTitles().size(), 3);

    // The wide layout has to give way to the warning too.
    host().resize(1024, host().height());
    advance(400);
    EXPECT_NE(shown<QWidget>(page, "noOrganizationWarning"), nullptr);
    EXPECT_EQ(cards(page), nullptr);
}

TEST_F(ItemsPageTest, Screenshots)
{
    // Narrow: the chips of a filter over the cards.
    start(LocalSettings{.itemsFilter = ItemsFilter{.locationIds = QStringList{"demo-label-office"},
                                                    .tagIds = QStringList{"demo-tag-important"},
                                                    .showAll = true}});
    auto *page = mount(new ItemsPage, 400, 860);
    advance(1200);
    ASSERT_NE(cards(page), nullptr);
    shoot("items-page-mobile");
    // The whole application in Czech: the stored language (what the providers' texts follow, the
    // filter chips among them) and the theme's texts.
    const auto speak = [&](std::optional<QString> language) {
        // Copies the current settings so that only the language changes and the filter stays for
        // the second picture.
        LocalSettings changed = settings->current();
        changed.locale = std::move(language);
        testsupport::await(settings->service->updateSettings(changed));
    };
    speak(QStringLiteral("cs"));
    setTexts(itemstest::texts(AppLocale::cs));
    advance(400);
    shoot("items-page-mobile-czech");
    // Back to English in both places, so the later pictures don't carry Czech texts.
    speak(QStringLiteral("en"));
    setTexts(testsupport::appTexts());
    advance(400);

    // A search that finds nothing.
    filter().setState(ItemsFilter{.searchQuery = QStringLiteral("umbrella")});
    // setState replaced the whole filter, so the location and tag no longer narrow the search.
    advance(1200);
    ASSERT_NE(shown<QWidget>(page, "nothingFound"), nullptr);
    shoot("items-empty-search");

    // Wide: the grid with the selected tile and its details beside it.
    filter().setState(ItemsFilter{.showAll = true});
    host().resize(1440, 900);
    host().setFixedContentHeight(900);
    advance(1200);
    ItemCardsView *grid = cards(page);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->cardAt(1), nullptr);
    grid->cardAt(1)->tap();
    advance(1200);
    // Ties the grid's order to the fixture's: tile 1 must be items[1].
    EXPECT_EQ(container().read(selectedItemProvider), items[1].item.id);
    EXPECT_TRUE(grid->cardAt(1)->isSelected());
    shoot("items-page-desktop");
}

} // namespace
