// The creation type and piece-marking selectors over values held by the test.

#include "support/screen/screen_test.h"
#include "tovrik/presentation/components/text_tables.h"

#include "tovrik/presentation/components/create_items/creation_type_selector.h"
#include "tovrik/presentation/components/create_items/instances_type_selector.h"
#include "tovrik_ui/components/cards/c_detailed_selectable_card.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTest>

using namespace tovrik;
using tovrik_ui::CAccentColor;

namespace {

// The fixture loads the English texts before a test body runs, so the sentences below can be
// compared word for word. Its helpers read the drawn text back from the cards, which makes the
// wording and the visible parts testable without a screenshot.
class SelectorsTest : public testsupport::ScreenTest {
protected:
    void SetUp() override { setTexts(table(AppLocale::en)); }
    static QString subtitleOf(tovrik_ui::CSelectableCard *card) { return card->subtitleBlock().plainText(); }
    // The texts the card's details show now.
    static QStringList shownTexts(tovrik_ui::CDetailedSelectableCard *card)
    {
        // isVisibleTo() asks whether a view would show if the details themselves were shown, so a
        // part hidden inside them is left out while a closed box as such does not empty the list.
        // The texts come in the order of the child widgets, and the indexes used below rely on
        // that order.
        QStringList texts;
        for (auto *view : card->selectedContent()->findChildren<tovrik_ui::TextSpanView *>())
            if (view->isVisibleTo(card->selectedContent()))
                texts.append(view->plainText());
        return texts;
    }
};

TEST_F(SelectorsTest, CreationTypeCardsNameTheItemAndHandOverTheTappedType)
{
    QList<ItemCreationType> tapped;
    // The test plays the caller: it passes an empty state, collects the taps in order and hands
    // every later state in through setState.
    auto *selector = mount(new CreationTypeSelector({}, [&](ItemCreationType type) { tapped.append(type); }));
    // With an empty state the single-piece card is the selected one, and the sentence speaks of
    // "this name" because no name is given.
    EXPECT_TRUE(selector->oneCard()->isSelected());
    EXPECT_FALSE(selector->multipleCard()->isSelected());
    EXPECT_EQ(subtitleOf(selector->oneCard()), "In the app there is and will be only one piece with this name.");

    // A name of blanks counts as set; the name is shown as plain text.
    struct Case {
        std::optional<QString> name;
        QString one, multiple;
    };
    // The first name is set but holds no characters and gives the same sentence as a missing one.
    // The second holds two blanks, so three blanks stand before the full stop: one from the
    // sentence and two from the name. The third proves that markup in a name is not interpreted.
    const QList<Case> cases{
        {QString(), "In the app there is and will be only one piece with this name.",
         "In the app I want to record multiple pieces with this name."},
        {QStringLiteral("  "), "In the app there is and will be only one piece with name   .",
         "In the app I want to record multiple pieces with name   ."},
        {QStringLiteral("<b>Jam</b>"), "In the app there is and will be only one piece with name <b>Jam</b>.",
         "In the app I want to record multiple pieces with name <b>Jam</b>."},
    };
    for (const Case &c : cases) {
        // The same selector takes the cases one after another, so its sentences must be replaced
        // in place, with nothing left from the name before.
        selector->setState({.creationType = ItemCreationType::one, .name = c.name});
        EXPECT_EQ(subtitleOf(selector->oneCard()), c.one);
        EXPECT_EQ(subtitleOf(selector->multipleCard()), c.multiple);
    }
    // The name is drawn in bold.
    const auto runs = selector->oneCard()->subtitleBlock().runs();
    // The loop ended with the Jam case, so the three runs are the lead-in, the name and the full
    // stop. The size is asserted first because the lines after it index into the list.
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1].text, "<b>Jam</b>");
    EXPECT_EQ(runs[1].style.weight, 700);

    // No state is set between the two clicks, and the last one set says `one`. The second click
    // therefore shows that tapping the card the caller already has selected is still reported.
    QTest::mouseClick(selector->multipleCard(), Qt::LeftButton);
    QTest::mouseClick(selector->oneCard(), Qt::LeftButton);
    EXPECT_EQ(tapped, (QList<ItemCreationType>{ItemCreationType::multiple, ItemCreationType::one}));

    // `duplicate` belongs to neither card, so both must drop the selection. The cards keep a
    // common height although their sentences differ.
    selector->setState({.creationType = ItemCreationType::duplicate});
    EXPECT_FALSE(selector->oneCard()->isSelected());
    EXPECT_FALSE(selector->multipleCard()->isSelected());
    EXPECT_EQ(selector->oneCard()->height(), selector->multipleCard()->height());
}

TEST_F(SelectorsTest, PieceMarkingCardsOpenTheSelectedOneAndToggleOneCardsMode)
{
    // This is the caller's record of type and modes. A tap reports through the callbacks; the test
    // then changes the record and hands it back with setState.
    InstancesTypeSelectorState state;
    QList<ItemInstancesType> tapped;
    QList<InstancesTypeViewMode> sharedModes, uniqueModes;
    auto *selector = mount(new InstancesTypeSelector(state, {.onSelected = [&](ItemInstancesType type) { tapped.append(type); },
                                                             .onSharedModeChanged = [&](InstancesTypeViewMode m) { sharedModes.append(m); },
                                                             .onUniqueModeChanged = [&](InstancesTypeViewMode m) { uniqueModes.append(m); }}));
    advance(300);
    // Shared by default, condensed: the suitability points and "Show More" only.
    EXPECT_TRUE(selector->sharedCard()->isSelected());
    EXPECT_TRUE(selector->sharedCard()->selectedContent()->isOpen());
    EXPECT_FALSE(selector->uniqueCard()->selectedContent()->isOpen());
    // The whole list is compared, so one more visible text in the condensed card would fail here.
    EXPECT_EQ(shownTexts(selector->sharedCard()), QStringList{"This method is suitable if:"});
    EXPECT_EQ(selector->sharedToggle()->chip()->accessibleName(), "Show More");

    QTest::mouseClick(selector->sharedToggle()->chip(), Qt::LeftButton);
    // The toggle reports the mode it asks for, to the callback of its own card and not to the
    // other one.
    EXPECT_EQ(sharedModes, QList<InstancesTypeViewMode>{InstancesTypeViewMode::all});
    EXPECT_TRUE(uniqueModes.isEmpty());

    // The stored record says all for the shared card: only that card explains more.
    state.sharedMode = InstancesTypeViewMode::all;
    selector->setState(state);
    advance(300);
    const QStringList shared = shownTexts(selector->sharedCard());
    // Stops the test before the first and the fourth text are read from a shorter list.
    ASSERT_EQ(shared.size(), 4);
    EXPECT_TRUE(shared[0].startsWith("Each piece of an item has the same code"));
    EXPECT_TRUE(shared[3].startsWith("You can stick the code on each piece"));
    EXPECT_EQ(selector->sharedToggle()->chip()->accessibleName(), "Show Less");
    EXPECT_EQ(selector->uniqueToggle()->mode(), InstancesTypeViewMode::condensed);
    shoot("instances-type-selector-shared-all");

    QTest::mouseClick(selector->uniqueCard(), Qt::LeftButton);
    EXPECT_EQ(tapped, QList<ItemInstancesType>{ItemInstancesType::independent});
    // The tap alone is just a report. The shared card is expected to close and the other to open
    // after the new type has come back through setState.
    state.instancesType = ItemInstancesType::independent;
    selector->setState(state);
    advance(300);
    EXPECT_FALSE(selector->sharedCard()->selectedContent()->isOpen());
    // sharedMode is still `all` in the record, yet this card shows a single text: the two modes
    // are kept apart and its own is still condensed.
    EXPECT_EQ(shownTexts(selector->uniqueCard()), QStringList{"This method is suitable if:"});
    QTest::mouseClick(selector->uniqueToggle()->chip(), Qt::LeftButton);
    EXPECT_EQ(uniqueModes, QList<InstancesTypeViewMode>{InstancesTypeViewMode::all});
}

TEST_F(SelectorsTest, CreationTypeSelectorScreens)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(32);
    // Nothing is tapped in this test, so both selectors get empty callbacks. Adding them to the
    // layout makes them children of the column, which is why mounting the column is enough.
    auto *types = new CreationTypeSelector({.creationType = ItemCreationType::multiple, .name = QStringLiteral("Strawberry jam"),
                                            .accentColor = CAccentColor::green},
                                           {});
    layout->addWidget(types);
    layout->addWidget(new InstancesTypeSelector({}, {}));
    mount(column, 420);
    advance(400);
    shoot("creation-type-selector");
    // The texts change under the mounted widgets, so the second picture shows a switch of language
    // and not a fresh build.
    setTexts(table(AppLocale::cs));
    advance(100);
    shoot("creation-type-selector-czech");
}

} // namespace
