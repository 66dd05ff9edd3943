// The code marking section over a state held by the test, as the creation state would hold it.

#include "tovrik/presentation/dialogs/sheets/generic/generic_sheet_fixture.h"

#include "tovrik/presentation/components/create_items/id_marking_section.h"
#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/utils/synced_text_controller.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/slider/c_count_picker.h"
#include "tovrik_ui/components/text/abc_point.h"

#include <QLineEdit>

using namespace tovrik;
using tovrik_ui::CAccentColor;

namespace {

// What the section reported through its callbacks, in call order. Recording changes no state, so a
// test that wants the section to see its edit stored passes the new state in with setState().
struct Calls {
    QStringList first;
    QList<std::pair<QString, int>> atIndex;
    QList<int> counts;
};

class IdMarkingSectionTest : public GenericSheetTest {
protected:
    // Builds the section with callbacks that write into calls, and mounts it. The scan callback
    // stays empty, so tests deliver codes through idsScanned() instead.
    IdMarkingSection *show(IdMarkingState state, int height = 0)
    {
        setTexts(table(AppLocale::en));
        section = new IdMarkingSection(std::move(state),
                                       {.updateFirstItemId = [this](const QString &code) { calls.first.append(code); },
                                        .updateItemIdAtIndex = [this](const QString &code, int index) { calls.atIndex.append({code, index}); },
                                        .updateCount = [this](int count) { calls.counts.append(count); },
                                        .scan = {}});
        mount(section, 420, height);
        advance(700); // the entries have faded in
        return section;
    }
    // True only when the box is open and at rest. A box still opening counts as not shown, so the
    // clock has to be advanced past the swap before asking.
    static bool shown(tovrik_ui::ExpandingBox *box) { return box->isOpen() && !box->isAnimating(); }
    // The hint as the user reads it: the field resolves its localised option into text in the
    // current language.
    static QString hintOf(TextInputWithScanningButton *field) { return field->textOf(field->options().hint); }

    // Null until show() is called, so each test starts with that.
    IdMarkingSection *section = nullptr;
    Calls calls;
};

TEST_F(IdMarkingSectionTest, ShowsTheInputsOfTheCreationTypeAndKeepsTheCount)
{
    struct Case {
        ItemCreationType type;
        ItemInstancesType instances;
        qint64 count;
        // These are the boxes expected to be open. count_ is the expectation for the count box,
        // while count is the number handed to the section.
        bool single, count_, pieces;
        QString pointA;
    };
    const QList<Case> cases{
        {ItemCreationType::one, ItemInstancesType::independent, 1, true, false, false, "If the item has its own unique"},
        {ItemCreationType::duplicate, ItemInstancesType::shared, 1, true, false, false, "If the item has its own unique"},
        {ItemCreationType::multiple, ItemInstancesType::shared, 3, true, true, false, "that all pieces share"},
        {ItemCreationType::multiple, ItemInstancesType::independent, 3, false, true, true, "If each piece has its own unique"},
        // A single item with a count left over would create that many pieces: the count shows.
        {ItemCreationType::one, ItemInstancesType::shared, 5, true, true, false, "If the item has its own unique"},
        {ItemCreationType::duplicate, ItemInstancesType::shared, 4, true, true, false, "If the item has its own unique"},
    };
    // One section goes through all the cases in turn, so each also tests the change from the
    // layout before it.
    show({});
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(foundation::enumName(c.type), foundation::enumName(c.instances)).arg(c.count).toStdString());
        // Fields not named here take their defaults, so no codes or errors carry over from the
        // previous case.
        section->setState({.creationType = c.type, .instancesType = c.instances, .count = c.count});
        advance(IdMarkingSection::swapMs);
        EXPECT_EQ(shown(section->singleBox()), c.single);
        EXPECT_EQ(shown(section->countBox()), c.count_);
        EXPECT_EQ(shown(section->piecesBox()), c.pieces);
        // The count field follows the state even while its box is closed: in the first case it
        // reads "1" although only the single input shows.
        EXPECT_EQ(section->countField()->input()->text(), QString::number(c.count));
        EXPECT_TRUE(section->findChild<tovrik_ui::AbcPoint *>("pointA")->textBlock().plainText().contains(c.pointA));
    }
}

TEST_F(IdMarkingSectionTest, SingleInputStoresEditsAndScansAndTakesOutsideChangesAfterTyping)
{
    show({.itemIds = {}, .generatedItemIds = {"LAMP-1"}});
    TextInputWithScanningButton *field = section->singleInput()->field();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(hintOf(field), "LAMP-1");

    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "AB");
    ASSERT_FALSE(calls.first.isEmpty());
    // Only the last call is compared, since typing may report a partial text such as "A" on the
    // way to "AB".
    EXPECT_EQ(calls.first.last(), "AB");
    // Plays the form, which hands the stored code back to the section.
    section->setState({.itemIds = {"AB"}, .generatedItemIds = {"LAMP-1"}});

    // The form is cleared elsewhere while the user types: the field keeps the typing.
    advance(100);
    // Only 100 ms have passed since the last key, less than the quiet time, so this empty list
    // must not wipe the field.
    section->setState({.itemIds = {}, .generatedItemIds = {"LAMP-1"}});
    EXPECT_EQ(field->text(), "AB");
    // The same kind of change after 350 ms of quiet replaces it, the cursor at the end.
    advance(SyncedTextController::kTypingMs);
    section->setState({.itemIds = {"XY-77"}, .generatedItemIds = {"LAMP-1"}});
    EXPECT_EQ(field->text(), "XY-77");
    // "XY-77" has five characters, so 5 is the position after the last one.
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 5);

    // Clearing stores the empty text; the generated code is the hint again.
    calls.first.clear();
    QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    ASSERT_FALSE(calls.first.isEmpty());
    // The empty text itself is reported, not the generated code, which serves only as a hint and
    // is never entered for the user.
    EXPECT_EQ(calls.first.last(), "");
    EXPECT_EQ(hintOf(field), "LAMP-1");

    // A scan stores its first code; one without codes changes nothing.
    calls.first.clear();
    // idsScanned() stands in for a finished scan. The list was cleared above, so a single entry
    // proves that the second code was dropped and that the empty scan reported nothing.
    section->singleInput()->idsScanned({"SCAN-1", "SCAN-2"});
    section->singleInput()->idsScanned({});
    EXPECT_EQ(calls.first, QStringList{"SCAN-1"});
}

TEST_F(IdMarkingSectionTest, PieceInputsFollowTheCountAndStoreAtTheirIndex)
{
    // The third generated code is empty on purpose: the first piece shows its code as the hint,
    // while the third falls back to the general prompt.
    IdMarkingState state{.creationType = ItemCreationType::multiple,
                         .instancesType = ItemInstancesType::independent,
                         .itemIds = {"a", "b", "c"},
                         .generatedItemIds = {"G-1", "G-2", ""},
                         .count = 3,
                         .accentColor = CAccentColor::orange};
    show(state);
    ASSERT_TRUE(section->pieceInput(3));
    EXPECT_EQ(section->pieceInput(3)->objectName(), "id_input_3");
    EXPECT_EQ(hintOf(section->pieceInput(1)->field()), "G-1");
    EXPECT_EQ(hintOf(section->pieceInput(3)->field()), "Enter identification");

    // Count 3 → 2 → 3, as the creation state keeps the entries: a, b, then an empty third.
    state.count = 2;
    // The codes are shortened together with the count, but the generated ones keep three entries,
    // so the section also has to cope with more of them than pieces.
    state.itemIds = {"a", "b"};
    section->setState(state);
    settle();
    EXPECT_EQ(section->pieceInput(3), nullptr);
    state.count = 3;
    state.itemIds = {"a", "b", ""};
    state.generatedItemIds = {"G-1", "G-2", "G-3"};
    section->setState(state);
    settle();
    // An assertion rather than an expectation, because the lines below dereference the third
    // input, which was null at count 2.
    ASSERT_TRUE(section->pieceInput(3));
    EXPECT_EQ(section->pieceInput(1)->field()->text(), "a");
    EXPECT_EQ(section->pieceInput(2)->field()->text(), "b");
    EXPECT_EQ(section->pieceInput(3)->field()->text(), "");
    EXPECT_EQ(hintOf(section->pieceInput(3)->field()), "G-3");
    EXPECT_EQ(section->countField()->input()->text(), "3");

    IndependentIdInput *second = section->pieceInput(2);
    second->field()->lineEdit()->setFocus();
    QTest::keyClicks(second->field()->lineEdit(), "X");
    ASSERT_FALSE(calls.atIndex.isEmpty());
    // pieceInput() counts from 1 but the callback's index from 0, so the second piece reports
    // index 1. The typed X follows the "b" already in the field.
    EXPECT_EQ(calls.atIndex.last(), (std::pair<QString, int>{"bX", 1}));
    second->idsScanned({"P-9"});
    // A scanned code replaces the field's text instead of being added to it: "P-9", not "bXP-9".
    EXPECT_EQ(calls.atIndex.last(), (std::pair<QString, int>{"P-9", 1}));
}

TEST_F(IdMarkingSectionTest, ManyPiecesBuildOnlyTheInputsNearTheView)
{
    show({.creationType = ItemCreationType::multiple, .instancesType = ItemInstancesType::independent, .count = 9999});
    EXPECT_TRUE(section->pieceInput(1));
    EXPECT_EQ(section->pieceInput(9999), nullptr);
    // An input for each piece would mean 9999 of them. The bound is loose, so the exact number
    // built around the visible part may vary.
    EXPECT_LT(section->findChildren<IndependentIdInput *>().size(), 30);
    // The capped height is what keeps the visible part small; a list as tall as all its pieces
    // would have every input in view.
    EXPECT_LE(section->findChild<QWidget *>("pieces")->height(), IdMarkingSection::piecesMaxHeight);
}

TEST_F(IdMarkingSectionTest, CountFieldOpensTheCountSheetAndStoresTheChosenCount)
{
    show({.creationType = ItemCreationType::multiple, .instancesType = ItemInstancesType::shared, .count = 2}, 760);
    // A click on the count's text opens the sheet, so the number is chosen there and not typed in
    // place.
    QTest::mouseClick(section->countField()->input()->lineEdit(), Qt::LeftButton);
    advance(openMs);
    auto *picker = find<tovrik_ui::CCountPicker>("countPicker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->value(), 2);
    // One step up from 2. The list compared at the end holds a single 3, so the press and the
    // confirmation together report the count once.
    click(picker->plusButton());
    settle();
    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    EXPECT_EQ(calls.counts, QList<int>{3});
}

TEST_F(IdMarkingSectionTest, ShowsBothErrorLinesUniquenessFirst)
{
    // The errors arrive with the state, and the section's part is to show them in a fixed order.
    // Code that looks at the first line for the uniqueness error relies on that order.
    show({.creationType = ItemCreationType::multiple,
          .instancesType = ItemInstancesType::independent,
          .itemIds = {"A", "", "A"},
          .count = 3,
          .accentColor = CAccentColor::orange,
          .extraLabelPart = localised(&Translations::createWithUniquedMarking),
          .uniquenessError = localised(&Translations::allPiecesIdsAreUnique),
          .duplicatesError = localised(&Translations::inTheApplicationAlreadyIsAnItemWIthThisCode)});
    const QList<QWidget *> lines = section->errorLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->objectName(), "uniquenessError");
    EXPECT_EQ(lines[1]->objectName(), "duplicatesError");
    shoot("id-marking-unique-errors");

    // This state names no errors, and that alone must remove both lines; an error has to be passed
    // again with every state in which it should stay.
    section->setState({.creationType = ItemCreationType::multiple, .instancesType = ItemInstancesType::shared, .itemIds = {"JAM-2026"},
                       .generatedItemIds = {"JAM-1"}, .count = 12, .accentColor = CAccentColor::green,
                       .extraLabelPart = localised(&Translations::createWithSharedMarking)});
    advance(400);
    EXPECT_TRUE(section->errorLines().isEmpty());
    shoot("id-marking-shared");
}

} // namespace
