// The piece-marking sheet: its pick lives in the creation state.

#include "creation_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/select_instances_type_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"

using namespace tovrik;
using tovrik_ui::COptionTile;
using tovrik_ui::CSelectableSurface;

namespace {

class PieceMarkingSheetTest : public CreationInputsTest {
protected:
    // Reads the description from the tile inside the named option. Both lookups are dereferenced,
    // so the sheet must be open.
    QString subtitleOf(const char *option) { return find<CSelectableSurface>(option)->findChild<COptionTile *>()->subtitleSpanBlock().plainText(); }
};

TEST_F(PieceMarkingSheetTest, MarksTheInitialWayAndConfirmsThePick)
{
    QWidget *view = screen();
    // Starts from the other way, so that "shared" in the creation state below can only have been
    // put there by opening the sheet.
    form().updateItemInstancesType(ItemInstancesType::independent);
    QList<ItemInstancesType> chosen;
    // The action is a temporary that ends with this statement, while the sheet stays open. The
    // callback holds a reference to chosen, so that list has to live until the sheet has closed.
    SelectInstancesTypeSheetAction(view, ItemInstancesType::shared, [&](ItemInstancesType type) { chosen << type; }).show();
    advance(openMs);
    // The page writes its initial way into the creation state.
    EXPECT_EQ(state().itemInstancesType, ItemInstancesType::shared);
    // option0 is the independent way and option1 the shared one.
    EXPECT_FALSE(find<CSelectableSurface>("option0")->isSelected());
    EXPECT_TRUE(find<CSelectableSurface>("option1")->isSelected());
    // The example is introduced once.
    EXPECT_EQ(subtitleOf("option0"),
              "Allows tracking each piece separately — its number, history and location.\u2028\u2028Example: laptops, where each has its own inventory tag.");
    EXPECT_EQ(subtitleOf("option1"),
              "Pieces are interchangeable. Only their total count is tracked.\u2028\u2028Example: toner cartridges or paper reams, where you only care about quantity.");
    shoot("piece-marking-sheet");

    // Confirming without a tap returns the initial way; the sheet closes.
    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    EXPECT_EQ(chosen, QList<ItemInstancesType>{ItemInstancesType::shared});
    EXPECT_EQ(sheet(), nullptr);
    // The filter drops unrelated log lines, and the first three left must show opening, choice and
    // closing in that order.
    EXPECT_EQ(infoLines().filter("instances type").mid(0, 3),
              (QStringList{"Opening instances type selection sheet", "Selected instances type: shared", "Closed instances type selection sheet"}));
}

TEST_F(PieceMarkingSheetTest, ATapChangesTheCreationStateAndTheConfirmedWay)
{
    QWidget *view = screen();
    QList<ItemInstancesType> chosen;
    SelectInstancesTypeSheetAction(view, ItemInstancesType::shared, [&](ItemInstancesType type) { chosen << type; }).show();
    advance(openMs);
    click(find<CSelectableSurface>("option0"));
    settle();
    // The tap reaches the creation state at once, before the confirm button is pressed.
    EXPECT_EQ(state().itemInstancesType, ItemInstancesType::independent);
    EXPECT_TRUE(find<CSelectableSurface>("option0")->isSelected());
    // The language changes while the sheet is open, so the visible options must be retranslated;
    // the Czech word for "example" still has to occur just once.
    setTexts(table(AppLocale::cs));
    settle();
    EXPECT_EQ(subtitleOf("option0").count(QStringLiteral("Příklad")), 1);
    shoot("piece-marking-sheet-czech");
    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    // A single entry shows that tap and confirmation together call back once.
    EXPECT_EQ(chosen, QList<ItemInstancesType>{ItemInstancesType::independent});
}

} // namespace
