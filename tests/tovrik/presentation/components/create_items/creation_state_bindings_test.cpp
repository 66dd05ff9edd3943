// The inputs and selectors bound to the creation state and the stored card modes.

#include "creation_fixture.h"

#include "tovrik/presentation/components/create_items/creation_state_bindings.h"
#include "tovrik/presentation/components/create_items/creation_type_selector.h"
#include "tovrik/presentation/components/create_items/id_marking_section.h"
#include "tovrik/presentation/components/create_items/instances_type_selector.h"
#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/route_args.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/synced_text_controller.h"
#include "tovrik_ui/components/cards/c_detailed_selectable_card.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/components/cards/expanding_box.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace tovrik;

namespace {

// Works on the section as bound to the real creation state: typed text has to reach the form, and
// changes made through form() have to come back to the widgets.
class CreationStateBindingsTest : public CreationInputsTest {
protected:
    // Mounts the bound section with English texts and waits 700 ms, so that its opening animation
    // is over before a test types or changes the form.
    IdMarkingSection *mountSection()
    {
        setTexts(table(AppLocale::en));
        auto *section = mount(CreationStateBindings::idMarkingSection(), 420, 0);
        advance(700);
        return section;
    }
    // Replaces the whole content of the field: Ctrl+A selects what is there and the typed text
    // overwrites it. An empty text needs Backspace, because keyClicks() sends no key for an empty
    // string and the old code would stay.
    static void type(TextInputWithScanningButton *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->lineEdit(), text);
    }
};

TEST_F(CreationStateBindingsTest, PieceCodesAreStoredAndCheckedForRepeats)
{
    IdMarkingSection *section = mountSection();
    form().updateItemCreationType(ItemCreationType::multiple);
    form().updateItemInstancesType(ItemInstancesType::independent);
    // Several independent pieces are the combination that gives each piece its own input, so the
    // type, the way and the count are all set before pieceInput() is used.
    form().updateCount(3);
    advance(400);
    ASSERT_TRUE(section->pieceInput(3));

    // Entered codes repeat when two equal non-empty ones stand anywhere; case makes them differ.
    struct Case {
        QStringList codes;
        bool repeated;
    };
    // The cases run on one form, each typed over the one before: the second turns "A", "", "A"
    // into "A", "a", "". The third leaves two empty codes, which must not count as a repeat.
    const QList<Case> cases{{{"A", "", "A"}, true}, {{"A", "a", ""}, false}, {{"B", "", ""}, false}};
    for (const Case &c : cases) {
        for (int piece = 1; piece <= 3; ++piece)
            type(section->pieceInput(piece)->field(), c.codes[piece - 1]);
        // Waits out the quiet time after typing, during which a field keeps its own text against
        // changes from outside.
        advance(SyncedTextController::kTypingMs);
        EXPECT_EQ(state().itemIds, c.codes);
        const QList<QWidget *> lines = section->errorLines();
        // The uniqueness line comes first when it is shown, so looking at the first line is
        // enough. The emptiness test must stand before first(), which may not be called on an
        // empty list.
        EXPECT_EQ(!lines.isEmpty() && lines.first()->objectName() == "uniquenessError", c.repeated) << c.codes.join(',').toStdString();
    }
}

TEST_F(CreationStateBindingsTest, CountChangesKeepTheEnteredCodesOfTheRemainingPieces)
{
    IdMarkingSection *section = mountSection();
    form().updateItemCreationType(ItemCreationType::multiple);
    form().updateItemInstancesType(ItemInstancesType::independent);
    form().updateCount(3);
    advance(400);
    // 'a' + piece - 1 gives the pieces 1, 2 and 3 the codes a, b and c.
    for (int piece = 1; piece <= 3; ++piece)
        type(section->pieceInput(piece)->field(), QString(QChar('a' + piece - 1)));
    advance(SyncedTextController::kTypingMs);

    form().updateCount(2);
    advance(400);
    // The third input is gone, so pieceInput() returns null for a piece above the count.
    EXPECT_EQ(section->pieceInput(3), nullptr);
    form().updateCount(3);
    advance(400);
    // The "c" dropped at count 2 does not return at count 3: the new third piece starts empty,
    // while a and b are kept.
    EXPECT_EQ(state().itemIds, (QStringList{"a", "b", ""}));
    EXPECT_EQ(section->pieceInput(1)->field()->text(), "a");
    EXPECT_EQ(section->pieceInput(2)->field()->text(), "b");
    EXPECT_EQ(section->pieceInput(3)->field()->text(), "");
    EXPECT_EQ(section->countField()->input()->text(), "3");
}

TEST_F(CreationStateBindingsTest, SingleItemAfterFivePiecesShowsTheCountItWouldCreate)
{
    setTexts(table(AppLocale::en));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    CreationTypeSelector *types = CreationStateBindings::creationTypeSelector();
    IdMarkingSection *section = CreationStateBindings::idMarkingSection();
    layout->addWidget(types);
    layout->addWidget(section);
    mount(column, 420, 0);
    advance(700);
    EXPECT_TRUE(types->oneCard()->isSelected());
    EXPECT_FALSE(section->countBox()->isOpen());

    QTest::mouseClick(types->multipleCard(), Qt::LeftButton);
    // The count goes in through the form, so the test needs no count sheet; the section still has
    // to follow it.
    form().updateCount(5);
    advance(400);
    EXPECT_EQ(state().itemCreationType, ItemCreationType::multiple);
    QTest::mouseClick(types->oneCard(), Qt::LeftButton);
    advance(400);
    EXPECT_EQ(state().itemCreationType, ItemCreationType::one);
    // Going back to a single item leaves the count at 5. The count box, closed at the start, must
    // therefore stay open, or five pieces would be created without the user seeing the number.
    EXPECT_EQ(state().count, 5);
    EXPECT_TRUE(types->oneCard()->isSelected());
    EXPECT_TRUE(section->countBox()->isOpen());
    EXPECT_EQ(section->countField()->input()->text(), "5");
}

TEST_F(CreationStateBindingsTest, ScanOpensScanningOfOneCodeAndStoresTheFirst)
{
    IdMarkingSection *section = mountSection();
    const auto router = container().read(routerProvider);
    // scanAction() returns the callback and the second pair of parentheses runs it, so no button
    // is clicked.
    section->singleInput()->field()->scanAction()();
    settle();
    ASSERT_EQ(router->stackNames().last(), "ScanningRoute");
    // The assertion on the route name comes first, because the arguments are dereferenced without
    // a check.
    const ScanningRouteArgs args = *router->stack().last().args<ScanningRouteArgs>();
    EXPECT_FALSE(args.allowMultiple);
    // Calling the route's callback plays the scanner. The second call, with no codes, must leave
    // the stored one alone; if it cleared it, the final comparison would fail.
    args.onIdsScanned({"SCANNED-1", "SCANNED-2"});
    args.onIdsScanned({});
    EXPECT_EQ(state().itemIds, QStringList{"SCANNED-1"});
}

class StoredModesTest : public CreationInputsTest {};

TEST_F(StoredModesTest, ShowMoreExpandsOneCardAndIsStored)
{
    setTexts(table(AppLocale::en));
    form().updateItemCreationType(ItemCreationType::multiple);
    InstancesTypeSelector *selector = mount(CreationStateBindings::instancesTypeSelector(), 420, 0);
    advance(400);
    EXPECT_EQ(selector->sharedToggle()->chip()->accessibleName(), "Show More");
    QTest::mouseClick(selector->sharedToggle()->chip(), Qt::LeftButton);
    advance(300);
    // One press has to show in three places: the stored settings, the selector's state and the
    // chip's name. The other card's mode is checked as well, since both are stored in the same
    // record and only one may change.
    EXPECT_EQ(reg.settings.current().showSharedInstanceTypeView, InstancesTypeViewMode::all);
    EXPECT_EQ(reg.settings.current().showUniqueInstanceTypeView, InstancesTypeViewMode::condensed);
    EXPECT_EQ(selector->state().sharedMode, InstancesTypeViewMode::all);
    EXPECT_EQ(selector->state().uniqueMode, InstancesTypeViewMode::condensed);
    EXPECT_EQ(selector->sharedToggle()->chip()->accessibleName(), "Show Less");

    // Selecting a card sets the way of marking but does not expand it, so its chip still offers
    // "Show More".
    QTest::mouseClick(selector->uniqueCard(), Qt::LeftButton);
    advance(300);
    EXPECT_EQ(state().itemInstancesType, ItemInstancesType::independent);
    EXPECT_TRUE(selector->uniqueCard()->isSelected());
    EXPECT_EQ(selector->uniqueToggle()->chip()->accessibleName(), "Show More");
}

// A later run starts from the stored record.
class RestartedModesTest : public CreationInputsTest {
protected:
    // Static because the result is an argument of the base constructor, which runs before this
    // object's own part exists.
    static LocalSettings stored()
    {
        LocalSettings settings;
        settings.showSharedInstanceTypeView = InstancesTypeViewMode::all;
        return settings;
    }
    RestartedModesTest() : CreationInputsTest(stored()) {}
};

TEST_F(RestartedModesTest, TheStoredModeIsInForceAfterARestart)
{
    setTexts(table(AppLocale::en));
    InstancesTypeSelector *selector = mount(CreationStateBindings::instancesTypeSelector(), 420, 0);
    advance(400);
    // No chip is pressed here, so this mode can come only from the stored record; the mode left
    // unset there stays condensed.
    EXPECT_EQ(selector->state().sharedMode, InstancesTypeViewMode::all);
    EXPECT_EQ(selector->state().uniqueMode, InstancesTypeViewMode::condensed);
}

} // namespace
