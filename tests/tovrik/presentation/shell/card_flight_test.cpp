#include "startup_harness.h"

#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/animation/c_hero_tags.h"
#include "tovrik_ui/animation/c_heroine_controller.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace shelltest;
using namespace tovrik;
using tovrik_ui::CHeroineWrapper;

namespace {

QRectF inWindow(QWidget *widget)
{
    return QRectF(QPointF(widget->mapTo(widget->window(), QPoint(0, 0))), QSizeF(widget->size()));
}

// A tap on an item of the list opens its edit sheet, and the item's card flies from its row into
// the sheet on the animation clock: it starts at the row, is on its way in the middle frames,
// and lands on the sheet's card, which then shows itself. Closing the sheet flies it back.
TEST(CardFlightTest, AnItemCardFliesFromTheListIntoItsEditSheet)
{
    for (const AppThemeMode mode : {AppThemeMode::light, AppThemeMode::dark}) {
        SCOPED_TRACE(int(mode));
        tovrik_ui::ManualAnimationClock clock;
        tovrik_ui::ScopedAnimationClock scope(&clock);
        StartupHarness harness;
        harness.storeSettings([&](LocalSettings &s) {
            s.hasSeenOnboarding = true;
            s.themeMode = mode;
        });
        harness.start();
        QWidget *window = harness.show({600, 900});
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }));
        // Without a filter the dashboard stands in place of the list.
        harness.container().notifier(itemsFilterProvider).setState(ItemsFilter{.showAll = true});
        ItemCardsView *cards = nullptr;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            for (auto *view : window->findChildren<ItemCardsView *>())
                if (view->isVisible() && view->cardAt(0) && !view->cardAt(0)->item().item.id.isEmpty())
                    cards = view;
            return cards != nullptr;
        }));
        clock.advance(2000); // the rows have entered
        ItemCard *row = cards->cardAt(0);
        const QString tag = tovrik_ui::CHeroTags::itemCard(row->item().item.id);
        auto *rowHero = qobject_cast<CHeroineWrapper *>(row->parentWidget());
        ASSERT_NE(rowHero, nullptr);
        ASSERT_EQ(rowHero->tag(), tag);
        const QRectF from = inWindow(rowHero);

        QTest::mouseClick(row, Qt::LeftButton);
        tovrik_ui::CHeroineController *flights = harness.app()->flights();
        // The sheet's card shows once the item has been read.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !flights->flights().isEmpty(); }));
        auto *sheet = window->findChild<tovrik_ui::PagedModalSheet *>();
        ASSERT_NE(sheet, nullptr);
        const QList<CHeroineWrapper *> landing = CHeroineWrapper::findIn(sheet, tag);
        ASSERT_EQ(landing.size(), 1);
        ASSERT_EQ(flights->flights().size(), 1);
        EXPECT_EQ(flights->flights()[0].tag, tag);
        EXPECT_EQ(flights->flights()[0].rect, from);
        EXPECT_TRUE(rowHero->isInFlight());
        EXPECT_TRUE(landing[0]->isInFlight());

        qreal before = 0;
        for (int frame = 0; frame < 4; ++frame) {
            clock.advance(60);
            ASSERT_EQ(flights->flights().size(), 1) << frame;
            const auto state = flights->flights()[0];
            EXPECT_GT(state.progress, before) << frame;
            EXPECT_LT(state.progress, 1.0) << frame;
            EXPECT_NE(state.rect, from) << frame;
            before = state.progress;
            if (frame == 1) // mid-way
                testsupport::saveScreenshot(*window, QStringLiteral("item-card-flight"),
                                            mode == AppThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
        }

        clock.advance(2000);
        EXPECT_TRUE(flights->flights().isEmpty());
        EXPECT_EQ(flights->overlay(), nullptr);
        EXPECT_FALSE(landing[0]->isInFlight());
        EXPECT_TRUE(landing[0]->child()->isVisible());
        EXPECT_FALSE(rowHero->isInFlight());

        // Closing the sheet flies the card back from the sheet to its row.
        const QRectF inSheet = inWindow(landing[0]);
        sheet->dismiss();
        ASSERT_EQ(flights->flights().size(), 1);
        EXPECT_EQ(flights->flights()[0].tag, tag);
        EXPECT_EQ(flights->flights()[0].rect, inSheet);
        EXPECT_TRUE(rowHero->isInFlight());
        clock.advance(120);
        testsupport::saveScreenshot(*window, QStringLiteral("item-card-flight-back"),
                                    mode == AppThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
        clock.advance(330);
        ASSERT_EQ(flights->flights().size(), 1);
        const QPointF left = flights->flights()[0].rect.topLeft() - from.topLeft();
        const QPointF whole = inSheet.topLeft() - from.topLeft();
        EXPECT_LT(left.manhattanLength(), whole.manhattanLength() / 4) << "most of the way back to the row";
        clock.advance(2000);
        EXPECT_TRUE(flights->flights().isEmpty());
        EXPECT_FALSE(rowHero->isInFlight());
        EXPECT_TRUE(rowHero->child()->isVisible());
    }
}

} // namespace
