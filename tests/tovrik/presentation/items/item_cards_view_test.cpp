/*
 * Checks the scrolling view of item cards, as a list and as a grid. Tests that need a view mount
 * it at a fixed size, give it a list from manyItems(), let it settle and then ask for cards and
 * rectangles by index. They pin down the column arithmetic, how few cards are alive for a long
 * list, selection, taps, the entrance motion, and that scrolled cards stay where they are.
 */
#include "item_fixtures.h"

#include "support/screen/screen_test.h"

#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"
#include "tovrik_ui/animation/entry_motion.h"

#include <QScrollBar>
#include <QTest>

using namespace tovrik;
using namespace itemstest;
using namespace tovrik_ui;

namespace {

// Id, name and code all carry the index, so a test can tell from a card's id which position it
// should hold. Items 0, 3, 6 and so on get a description, which mixes cards with and without one.
QList<ItemWithLabels> manyItems(int n)
{
    QList<ItemWithLabels> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        ItemWithLabels it = item(QStringLiteral("id-%1").arg(i), QStringLiteral("Item %1").arg(i), QStringLiteral("C-%1").arg(i));
        if (i % 3 == 0)
            it.item.description = QStringLiteral("A longer description that wraps onto a second line of the card.");
        out.append(it);
    }
    return out;
}

class ItemCardsViewTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        setTexts(texts());
        host().setMargins(0);
    }
};

TEST_F(ItemCardsViewTest, GridColumnsAndTilesFollowTheWidth)
{
    // The gap between tiles follows from the rows: 516 = 2 * 250 + 16 and 1048 = 4 * 250 + 3 * 16.
    // At 2000 the columns stay at four and the tiles grow instead: (2000 - 48) / 4 = 488.
    const struct {
        int width, columns;
        qreal tileWidth;
    } cases[] = {{250, 1, 250}, {516, 2, 250}, {1048, 4, 250}, {2000, 4, 488}};
    for (const auto &c : cases) {
        const auto m = ItemCardsView::gridMetrics(c.width);
        EXPECT_EQ(m.columns, c.columns) << c.width;
        EXPECT_DOUBLE_EQ(m.tileWidth, c.tileWidth) << c.width;
    }
    EXPECT_DOUBLE_EQ(ItemCardsView::gridMetrics(516).tileHeight, 378);
}

TEST_F(ItemCardsViewTest, OnlyCardsNearTheViewExistWhateverTheListLength)
{
    for (const auto mode : {ItemCardsView::Mode::list, ItemCardsView::Mode::grid}) {
        int most[2] = {0, 0};
        for (const int n : {100, 10'000}) {
            auto *view = mount(new ItemCardsView({.mode = mode}), 1048, 800);
            view->setItems(manyItems(n), true);
            settle();
            // Scrolling through hands the same cards other items.
            for (int step = 0; step < 20; ++step) {
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 500);
                settle();
                most[n == 100 ? 0 : 1] = std::max(most[n == 100 ? 0 : 1], view->cardCount());
            }
            int shown = 0;
            for (int i = 0; i < n; ++i)
                if (ItemCard *card = view->cardAt(i)) {
                    EXPECT_EQ(card->item().item.id, QStringLiteral("id-%1").arg(i));
                    // The card flies to the item's sheet under the item's own tag.
                    EXPECT_EQ(CHeroineWrapper::findIn(view, CHeroTags::itemCard(card->item().item.id)).size(), 1);
                    ++shown;
                }
            EXPECT_GT(shown, 0);
            delete view;
        }
        // The peak for 10,000 items may not pass the peak for 100, so the number of cards depends
        // on the view's size and not on the list.
        EXPECT_LE(most[1], most[0]);
        EXPECT_LT(most[1], 40);
    }
}

TEST_F(ItemCardsViewTest, TilesAreCompactAndTheSelectedOneIsMarked)
{
    auto *view = mount(new ItemCardsView({.mode = ItemCardsView::Mode::grid}), 516, 800);
    view->setItems(manyItems(6), true);
    view->setSelectedId(QStringLiteral("id-1"));
    settle();
    ASSERT_NE(view->cardAt(1), nullptr);
    EXPECT_TRUE(view->cardAt(1)->isSelected());
    EXPECT_FALSE(view->cardAt(0)->isSelected());
    EXPECT_EQ(view->cardAt(1)->size(), QSize(250, 378));
    // Second column: one tile of 250 plus the gap of 16.
    EXPECT_EQ(view->cardRect(1).topLeft(), QPoint(266, 0));
}

TEST_F(ItemCardsViewTest, TapsAndLongPressesReportTheCardsItem)
{
    QStringList tapped, pressed;
    auto *view = mount(new ItemCardsView({.onTap = [&](const ItemWithLabels &i) { tapped.append(i.item.id); },
                                          .onLongPress = [&](const ItemWithLabels &i) { pressed.append(i.item.id); }}),
                       420, 600);
    view->setItems(manyItems(50), true);
    settle();
    QTest::mouseClick(view->cardAt(2), Qt::LeftButton);
    QTest::mousePress(view->cardAt(1), Qt::LeftButton);
    advance(ItemCard::longPressMs + 50);
    // The press was held 50 ms past the threshold, so this release must not count as a tap as
    // well: tapped is expected to hold id-2 alone.
    QTest::mouseRelease(view->cardAt(1), Qt::LeftButton);
    EXPECT_EQ(tapped, QStringList{"id-2"});
    EXPECT_EQ(pressed, QStringList{"id-1"});
}

TEST_F(ItemCardsViewTest, OnlyANewListsFirstPageEnters)
{
    auto *view = mount(new ItemCardsView({}), 420, 600);
    view->setItems(manyItems(20), true);
    settle();
    ASSERT_NE(view->cardAt(0)->entry(), nullptr);
    EXPECT_FALSE(view->cardAt(0)->entry()->isAtRest());
    advance(1000);
    EXPECT_TRUE(view->cardAt(0)->entry()->isAtRest());

    QList<ItemWithLabels> changed = manyItems(20);
    changed[0].item.name = QStringLiteral("Renamed");
    // False marks these as the same list with changed contents: card 0 takes the new name without
    // entering again.
    view->setItems(changed, false);
    settle();
    EXPECT_TRUE(view->cardAt(0)->entry()->isAtRest());
    EXPECT_EQ(view->cardAt(0)->item().item.name, QStringLiteral("Renamed"));
}

} // namespace

namespace {

// Index of the card under a point 10 pixels in on the view's top edge, or -1 when no existing card
// covers it.
int cardAtTop(ItemCardsView *view)
{
    for (int i = 0; i < view->count(); ++i)
        if (view->cardAt(i) && view->cardRect(i).contains(QPoint(10, 0)))
            return i;
    return -1;
}

TEST_F(ItemCardsViewTest, MeasuringNewCardsDoesNotMoveTheCardsInView)
{
    auto *view = mount(new ItemCardsView({}), 420, 600);
    view->setItems(manyItems(2000), true);
    settle();
    view->verticalScrollBar()->setValue(6000);
    settle();
    // The position is taken once the jump has settled; the further settle and 100 ms give late
    // measuring a chance to shift it.
    const int top = cardAtTop(view);
    const QRect rect = view->cardRect(top);
    settle();
    advance(100);
    EXPECT_EQ(cardAtTop(view), top);
    EXPECT_EQ(view->cardRect(top), rect);
}

} // namespace
