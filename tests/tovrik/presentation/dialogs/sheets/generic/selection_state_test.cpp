// The selection kept per sheet id, the choose button of selection pages and the conversion of
// selection rows into the kit's entries.

#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/presentation/components/text_tables.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/selection_item_to_bottom_sheet_item.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

#include "support/screen/screen_test.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// Keeps the order of the list and drops repeats, since the set is ordered; comparisons against it
// therefore check order too.
SelectedIds ids(const QStringList &list) { return SelectedIds(OrderedSet<QString>::fromRange(list)); }

// One row of the table below: `before` is loaded first, `change` is applied once, then the ids and
// the number of notifications are compared.
struct StateCase {
    const char *name;
    QStringList before;
    std::function<void(SelectionSheetState &)> change;
    QStringList after;  // in order
    bool tellsWatchers;
};

TEST(SelectionSheetState, OperationsGiveTheSelectionAndTellWatchersOnlyOfChanges)
{
    // The selection is ordered, so the same ids in another order count as a change while the same
    // ids in the same order do not. For repeats the first position wins: c, a, c, b becomes c, a,
    // b. The second argument of toggle chooses multi-select; when it is false, the new id replaces
    // whatever was selected, and toggling the selected id leaves nothing.
    const QList<StateCase> cases{
        {"toggle adds in multi-select", {"a"}, [](auto &s) { s.toggle("b", true); }, {"a", "b"}, true},
        {"toggle drops a selected id in multi-select", {"a", "b"}, [](auto &s) { s.toggle("a", true); }, {"b"}, true},
        {"toggle of a new id in single-select drops the previous one", {"a"}, [](auto &s) { s.toggle("b", false); }, {"b"}, true},
        {"toggle of the selected id in single-select empties it", {"a"}, [](auto &s) { s.toggle("a", false); }, {}, true},
        {"selectAll replaces, keeps the given order, repeats once", {"x", "a"}, [](auto &s) { s.selectAll({"c", "a", "c", "b"}); }, {"c", "a", "b"}, true},
        {"selectAll of the same ids in another order reorders", {"a", "b"}, [](auto &s) { s.selectAll({"b", "a"}); }, {"b", "a"}, true},
        {"selectAll of the same ids changes nothing", {"a", "b"}, [](auto &s) { s.selectAll({"a", "b"}); }, {"a", "b"}, false},
        {"selectAll of nothing empties", {"a"}, [](auto &s) { s.selectAll({}); }, {}, true},
        {"remove of a selected id", {"a", "b", "c"}, [](auto &s) { s.remove("b"); }, {"a", "c"}, true},
        {"remove of an id not selected changes nothing", {"a"}, [](auto &s) { s.remove("z"); }, {"a"}, false},
        {"clear", {"a", "b"}, [](auto &s) { s.clear(); }, {}, true},
        {"clear of nothing changes nothing", {}, [](auto &s) { s.clear(); }, {}, false},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each row, because all rows use the same sheet id and would otherwise
        // inherit the selection of the row before.
        foundation::ProviderContainer container;
        const auto provider = selectionSheetStateProvider(QStringLiteral("item_selection_sheet"));
        // Loaded before listening starts, so this change is not counted as one of the
        // notifications.
        container.notifier(provider).selectAll(c.before);
        int told = 0;
        // The subscription has to stay in scope across the change for the count to mean anything.
        // Listening by itself does not call back, otherwise the rows expecting 0 would fail.
        auto subscription = container.listen(provider, [&told](const SelectedIds &) { ++told; });
        c.change(container.notifier(provider));
        EXPECT_EQ(container.read(provider).values(), c.after);
        // Exactly one call per effective change, so an operation that told its watchers twice, for
        // instance once for clearing and once for inserting, would fail as well.
        EXPECT_EQ(told, c.tellsWatchers ? 1 : 0);
    }
}

TEST(SelectionSheetState, OneSelectionPerSheetIdKeptWhileNothingWatches)
{
    foundation::ProviderContainer container;
    container.notifier(selectionSheetStateProvider(QStringLiteral("label_selection_sheet"))).toggle("l1", true);
    container.notifier(selectionSheetStateProvider(QStringLiteral("user_selection_sheet"))).toggle("u1", true);
    // Runs pending events with nobody listening, which would give a provider that drops unwatched
    // state the chance to do so. Both selections must still be there afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(container.read(selectionSheetStateProvider(QStringLiteral("label_selection_sheet"))), ids({"l1"}));
    EXPECT_EQ(container.read(selectionSheetStateProvider(QStringLiteral("user_selection_sheet"))), ids({"u1"}));
    // Every call builds a new provider object, so equal keys for equal ids are what lets a sheet
    // and its button reach the same state without sharing the object.
    EXPECT_TRUE(selectionSheetStateProvider(QStringLiteral("a")).key() == selectionSheetStateProvider(QStringLiteral("a")).key());
    EXPECT_EQ(describeSelectionSheetStateProvider(selectionSheetStateProvider(QStringLiteral("quick_add_tags"))),
              QStringLiteral("selectionSheetStateProvider(quick_add_tags)"));
}

// The sheet changes its one shared set in place (a tap copies nothing), yet every change still
// reaches the watchers, and a copy a caller changes is its own.
TEST(SelectionSheetState, ChangesItsSharedSetInPlaceWhileCallerCopiesStayValues)
{
    foundation::ProviderContainer container;
    const auto provider = selectionSheetStateProvider(QStringLiteral("item_selection_sheet"));
    QStringList many;
    // Fills in i0 to i999. The size of the set stays easy to follow: 1000 ids, 999 once i500 is
    // toggled off, 1000 again once "new" is toggled on.
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("i%1").arg(i);
    container.notifier(provider).selectAll(many);
    // A copy taken before the changes; it must go on holding i500 after the shared set has lost
    // it.
    const SelectedIds before = container.read(provider);
    QList<SelectedIds> told;
    // The listener keeps a copy of each state it is told. If those copies followed the shared set,
    // both would end up equal to the final state and the comparison of told[0] with told[1] would
    // fail.
    auto subscription = container.listen(provider, [&told](const SelectedIds &ids) { told << ids; });
    container.notifier(provider).toggle("i500", true);
    container.notifier(provider).toggle("new", true);
    ASSERT_EQ(told.size(), 2);
    EXPECT_FALSE(told[0] == told[1]);
    EXPECT_FALSE(before == container.read(provider));
    EXPECT_EQ(container.read(provider).size(), 1000);
    EXPECT_FALSE(container.read(provider).contains("i500"));
    // A newly toggled id goes to the end of the order, not into the gap that i500 left.
    EXPECT_EQ(container.read(provider).values().last(), "new");

    // Now the other direction: the caller changes its copy, and the provider's set must not
    // notice. One id in and one out leaves the copy at 1000 as well, so the size alone would prove
    // nothing and the ids are checked by name.
    SelectedIds mine = container.read(provider);
    mine.insert("only-mine");
    mine.remove("i0");
    EXPECT_FALSE(container.read(provider).contains("only-mine"));
    EXPECT_TRUE(container.read(provider).contains("i0"));
    EXPECT_EQ(mine.size(), 1000);
    EXPECT_EQ(ids({"a", "b"}), ids({"a", "b"}));
    // Equality takes order into account, which is what makes a pure reordering reach the watchers.
    EXPECT_FALSE(ids({"a", "b"}) == ids({"b", "a"}));
}

TEST(SelectionItemToBottomSheetItem, KeepsTheTreeAndMarksTheSelectedIds)
{
    // Carries both a plain and a styled subtitle, so that the check further down can show the
    // plain one surviving the conversion.
    SelectionSheetItem leaf{.id = "leaf", .title = "Shelf", .subtitle = "Garage > Shelf", .subtitleSpan = tovrik_ui::TextSpan{QStringLiteral("styled"), std::nullopt, {}}};
    SelectionSheetItem second{.id = "second", .title = "Box"};
    SelectionSheetItem root{.id = "root", .title = "Garage", .iconBackgroundColor = QColor::fromRgba(0xFFE49329), .activeIconBackgroundColor = QColor::fromRgba(0xFF112233),
                            .children = {leaf, second}};
    // Of the two selected ids only "leaf" is in the tree; "elsewhere" matches no row and has no
    // effect. The parent stays unselected although one of its children is selected, because each
    // row is judged by its own id.
    const tovrik_ui::CBottomSheetSelectItem entry = toBottomSheetItem(root, ids({"leaf", "elsewhere"}));
    EXPECT_FALSE(entry.selected);
    EXPECT_EQ(entry.id, "root");
    EXPECT_EQ(entry.iconBackgroundColor, QColor::fromRgba(0xFFE49329));
    EXPECT_EQ(entry.activeIconBackgroundColor, QColor::fromRgba(0xFF112233));
    // Asserted, since the lines below index into the children.
    ASSERT_EQ(entry.children.size(), 2);
    EXPECT_EQ(entry.children[0].id, "leaf");
    EXPECT_TRUE(entry.children[0].selected);
    EXPECT_EQ(entry.children[0].subtitle->resolve({}), "Garage > Shelf");
    EXPECT_EQ(entry.children[1].id, "second");
    EXPECT_FALSE(entry.children[1].selected);
}

class SheetSelectionChooseSabTest : public testsupport::ScreenTest {
protected:
    SheetSelectionChooseSabTest()
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        // The button logs on confirming, so the fixture keeps the logger it installs and the test
        // can read the message from its history.
        overrideProviders({loggerProvider.overrideWithValue(logger)});
    }
    foundation::LoggerPtr logger;
};

// Checks that the button follows the provider with its sheet id, not anything it was given at
// construction: the count changes from outside, and the same callback then receives the new ids.
TEST_F(SheetSelectionChooseSabTest, NamesTheCountAndHandsOverTheSelectionEvenWhenEmpty)
{
    setTexts(table(AppLocale::en));
    // An optional tells a callback that never ran from one that ran with an empty selection, which
    // is the case tested first.
    std::optional<SelectedIds> confirmed;
    auto *sab = mount(new SheetSelectionChooseSab(QStringLiteral("user_selection_sheet"), [&](const SelectedIds &s) { confirmed = s; }));
    auto button = [sab] { return sab->findChild<SheetConfirmButton *>(); };
    EXPECT_EQ(button()->button()->labelText(), "Choose (0)");
    // Choosing nothing is a valid answer here, so the button stays enabled at a count of 0, unlike
    // a confirm button that waits for a change.
    EXPECT_TRUE(button()->isEnabledFlag());
    QTest::mouseClick(button()->button(), Qt::LeftButton);
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(confirmed->isEmpty());

    // Uses the same sheet id as the button; a selection under another id would leave the count at
    // 0.
    container().notifier(selectionSheetStateProvider(QStringLiteral("user_selection_sheet"))).selectAll({"u1", "u2", "u3"});
    settle();
    EXPECT_EQ(button()->button()->labelText(), "Choose (3)");
    QTest::mouseClick(button()->button(), Qt::LeftButton);
    EXPECT_EQ(*confirmed, ids({"u1", "u2", "u3"}));
    // Reads the last history entry, so the confirmation must be the latest thing logged after the
    // click.
    EXPECT_EQ(logger->history().back().message, "Confirmed selection for user_selection_sheet with 3 items");

    setTexts(table(AppLocale::cs));
    settle();
    // Switching the language replaces the word but keeps the count, so the label is built again
    // from the current selection.
    EXPECT_EQ(button()->button()->labelText(), "Vybrat (3)");
}

} // namespace
