/*
 * Tests the sheet page that lists codes as cards, opened through its sheet action or pushed
 * directly with a per-code action. The cards sit in a lazy column that builds just some of its
 * rows, so the helpers read built rows and the tests compare them with the full count. One test
 * covers how codes are shown and copied, the other a long list and the unselect callback.
 */
#include "scanning_screen_fixture.h"

#include "tovrik/presentation/components/item/id_card.h"
#include "tovrik/presentation/dialogs/sheets/actions/id_list_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

using namespace scanningscreens;

namespace {

class IdCardListPageTest : public ScanningScreenTest {
protected:
    void SetUp() override
    {
        ScanningScreenTest::SetUp();
        view = mount(new QWidget, 420, 820);
        settle();
    }
    LazyColumn *list() { return onTop<LazyColumn>("idCardList"); }
    // Covers built rows alone, so with a long list it returns fewer codes than the list counts. A
    // missing list gives an empty result.
    QStringList shownCodes()
    {
        QStringList codes;
        if (LazyColumn *l = list())
            for (int i : l->builtIndexes())
                codes << l->rowAt(i)->findChild<COptionTile *>()->title();
        return codes;
    }
    // The row must be built already, so ask just for indexes in view.
    QStringList menuOf(int index)
    {
        QStringList titles;
        for (const auto &entry : list()->rowAt(index)->findChild<CContextMenu *>()->items())
            titles << textOf(entry.title);
        return titles;
    }
    // What the count chip says (as read to a screen reader).
    QString chipText()
    {
        CChip *chip = onTop<CChip>("idCount");
        return chip ? chip->accessibleName() : QString();
    }
    QString textOf(const UiText &text) { return text.resolve(host().theme().texts()); }

    QWidget *view = nullptr;
};

TEST_F(IdCardListPageTest, ListsEveryCodeAsPlainElidedTextAndCopiesIt)
{
    // Far longer than a card can show; the expected title keeps 47 characters and an ellipsis, 48
    // in all.
    const QString longCode = QString(5000, QChar('W'));
    int copied = 0;
    IdListSheetAction(view, localised(&Translations::unrecognizedItems), {"UNKNOWN-42", "<b>not bold</b>", longCode}, [&] { ++copied; }).show();
    advance(openMs);
    EXPECT_EQ(pageIds(), QStringList{IdCardListSheetPage::pageId});
    EXPECT_EQ(sheet()->currentPage().navBarHeight, IdCardListSheetPage::navBarHeight);
    EXPECT_EQ(chipText(), "3");
    // The long code is cut, and its card stays about as tall as a short one's.
    EXPECT_EQ(shownCodes(), (QStringList{"UNKNOWN-42", "<b>not bold</b>", QString(47, QChar('W')) + QChar(0x2026)}));
    EXPECT_LT(list()->rowAt(2)->height(), 2 * list()->rowAt(0)->height());
    // Without a per-code action the cards only copy.
    EXPECT_EQ(menuOf(0), QStringList{"Copy ID"});
    shoot("id-card-list-page");

    list()->rowAt(1)->findChild<CContextMenu *>()->items().first().onTap();
    settle();
    // The clipboard gets the code unchanged, its angle brackets included.
    EXPECT_EQ(clipboard->text, QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(copied, 1);

    tap(buttonIn("closeIdList"));
    advance(openMs);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(IdCardListPageTest, ThousandsOfCodesBuildOnlyTheCardsInViewAndEachCanBeUnselected)
{
    QStringList codes;
    for (int i = 0; i < 3000; ++i)
        codes << QStringLiteral("CODE-%1").arg(i);
    // This opens an empty list just to have a sheet; the page under test is pushed on top, with a
    // per-code callback that the action is not given here.
    IdListSheetAction(view, UiText(QStringLiteral("Found items")), {}, [] {}).show();
    advance(openMs);
    QStringList removed;
    sheet()->pushPage(IdCardListSheetPage(AppTheme::of(view), true, [] {}, UiText(QStringLiteral("Found items")), codes, [] {},
                                          [&](const QString &code) { removed << code; })
                          .build(container()));
    advance(openMs);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->count(), 3000);
    // The bound is loose on purpose: it tells a screenful of cards from 3000 without depending on
    // the exact row height.
    EXPECT_LT(list()->builtIndexes().size(), 40);
    EXPECT_EQ(chipText(), "3000");
    EXPECT_EQ(menuOf(1), (QStringList{"Copy ID", "Unselect"}));
    // Entry 1 is "Unselect". The callback receives the code of its own row, and here it merely
    // records it.
    list()->rowAt(1)->findChild<CContextMenu *>()->items()[1].onTap();
    EXPECT_EQ(removed, QStringList{"CODE-1"});
}

} // namespace
