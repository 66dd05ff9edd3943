// The gallery's sample sheets and their search, and which sample dialogs close from where.
#include "tovrik/presentation/pages/components/components_providers.h"
#include "tovrik/presentation/pages/components/content_sections.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/sheet_sections.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_actions.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "support/screen/screen_test.h"

#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Checks the sample entries first as plain providers, then through the sheets that show them, and
// after that the sample dialogs. New entries go from a sheet's button into
// bottomSheetItemsProvider and from there into the lists, so an entry added in one sheet is still
// there in the next one opened in the same test. The sheet and dialog helpers look up what is open
// at the moment of the call, as sheets and dialogs come and go between taps. Titles are collected
// from the top level alone, with children left out.
QStringList titlesOf(const SampleEntries &entries)
{
    QStringList titles;
    for (const CBottomSheetSelectItem &entry : entries)
        titles << entry.title.resolve({});
    return titles;
}

TEST(GallerySampleEntries, OnlyTopLevelTitlesAreSearchedCaseSensitively)
{
    foundation::ProviderContainer container;
    // Held to the end of the test, so the unfiltered search keeps a listener while its result is
    // compared with the source list.
    const foundation::ProviderSubscription all = container.listen(searchItemsProvider(QString()), [](const SampleEntries &) {});
    const SampleEntries entries = container.read(bottomSheetItemsProvider);
    ASSERT_EQ(titlesOf(entries), (QStringList{"HouseA/Floor1", "RoomA/Floor1", "RoomA/Floor1"}));
    EXPECT_EQ(entries[0].children.size(), 2);
    EXPECT_EQ(QList<bool>({entries[0].selected, entries[1].selected, entries[2].selected}), QList<bool>({false, false, true}));

    // The empty filter gives the list itself, not a copy.
    EXPECT_TRUE(container.read(searchItemsProvider(QString())).isSharedWith(entries));
    // The filter may match anywhere in a title: Floor1 stands at the end of all three.
    const QList<std::pair<QString, QStringList>> cases{
        {"RoomA", {"RoomA/Floor1", "RoomA/Floor1"}}, // "RoomA" under HouseA is a child: not searched
        {"rooma", {}},
        {"Floor1", {"HouseA/Floor1", "RoomA/Floor1", "RoomA/Floor1"}},
    };
    for (const auto &[filter, titles] : cases)
        EXPECT_EQ(titlesOf(container.read(searchItemsProvider(filter))), titles) << filter.toStdString();
    EXPECT_EQ(describeSearchItemsProvider(searchItemsProvider(QStringLiteral("Room"))), "searchItemsProvider(Room)");
    EXPECT_TRUE(searchItemsProvider(QStringLiteral("Room")).key() == searchItemsProvider(QStringLiteral("Room")).key());
    // Keys follow the case-sensitive search: Room and room can give different results, so they
    // must not share one provider.
    EXPECT_FALSE(searchItemsProvider(QStringLiteral("Room")).key() == searchItemsProvider(QStringLiteral("room")).key());
}

class GallerySheetsTest : public testsupport::ScreenTest {
protected:
    // A dismissed sheet can still be among the host's children while it leaves, so closing ones
    // are passed over. Null means that no sheet is open, which the tests use as the sign that a
    // sheet has closed.
    PagedModalSheet *openSheet()
    {
        const QList<PagedModalSheet *> sheets = host().findChildren<PagedModalSheet *>();
        for (PagedModalSheet *sheet : sheets)
            if (!sheet->isClosing())
                return sheet;
        return nullptr;
    }
    CBottomSheetSelect *shownSelect()
    {
        PagedModalSheet *sheet = openSheet();
        return sheet ? sheet->findChild<CBottomSheetSelect *>() : nullptr;
    }
    // The titles of the rows the sheet's list shows, and which of them are selected.
    QStringList shownRows(QList<bool> *selected = nullptr)
    {
        QStringList titles;
        CBottomSheetSelect *select = shownSelect();
        if (!select || !select->list())
            return titles;
        // Rows cover children as well as top-level entries: the three sample entries, one of them
        // with two children, make five rows. Rows that are not icon tiles are skipped. The
        // selected list is appended to, not cleared, so callers pass an empty one.
        for (int i = 0; i < select->list()->count(); ++i)
            if (auto *tile = qobject_cast<CIconTile *>(select->list()->rowAt(i))) {
                titles << tile->title();
                if (selected)
                    *selected << tile->isSelected();
            }
        return titles;
    }
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        advance(600);
    }
    void closeSheets()
    {
        // Dismisses at most one sheet, and with none open it just waits.
        if (PagedModalSheet *sheet = openSheet())
            sheet->dismiss();
        advance(600);
    }
};

TEST_F(GallerySheetsTest, TheSearchableBottomSheetFiltersAndNumbersNewEntriesByWhatItShows)
{
    auto *section = new BottomSheetSection;
    mount(section, 420, 800);

    tap(section->selectButton());
    QList<bool> selected;
    shoot(QStringLiteral("gallery_bottom_sheet_select_initial"));
    EXPECT_EQ(shownRows(&selected), (QStringList{"HouseA/Floor1", "RoomA", "RoomB", "RoomA/Floor1", "RoomA/Floor1"}));
    EXPECT_EQ(selected.last(), true);

    auto *search = openSheet()->findChild<CTextInput *>("searchItems");
    ASSERT_TRUE(search);
    QTest::keyClicks(search->editor(), QStringLiteral("RoomA"));
    advance(600);
    EXPECT_EQ(shownRows(), (QStringList{"RoomA/Floor1", "RoomA/Floor1"}));
    // Two shown, so the new entry is the third; it does not match, so it is not shown.
    tap(openSheet()->findChild<CButton *>("newItem"));
    EXPECT_EQ(shownRows(), (QStringList{"RoomA/Floor1", "RoomA/Floor1"}));
    // The number is the count of shown entries plus one, 2 + 1 = 3, although the list itself
    // already held three and the new entry is its fourth.
    EXPECT_EQ(titlesOf(container().read(bottomSheetItemsProvider)).last(), "New Item 3");
    EXPECT_EQ(search->text(), "RoomA");

    // A sheet opened anew starts unfiltered; the added entry is still there.
    closeSheets();
    tap(section->selectButton());
    ASSERT_TRUE(openSheet());
    EXPECT_TRUE(openSheet()->findChild<CTextInput *>("searchItems")->text().isEmpty());
    EXPECT_EQ(shownRows().last(), "New Item 3");
    // Four top-level entries shown: the next ones are 5 and 6. Tapping an entry changes nothing.
    tap(openSheet()->findChild<CButton *>("newItem"));
    tap(openSheet()->findChild<CButton *>("newItem"));
    // mid(3) leaves out the three sample entries. The numbers continue as 4 + 1 = 5 and 5 + 1 = 6,
    // so 4 does not occur.
    EXPECT_EQ(titlesOf(container().read(bottomSheetItemsProvider)).mid(3),
              (QStringList{"New Item 3", "New Item 5", "New Item 6"}));
    EXPECT_EQ(container().read(bottomSheetItemsProvider).last().iconBackgroundColor, lightColorScheme().accent);
    tap(shownSelect()->list()->rowAt(0));
    EXPECT_TRUE(openSheet());
    shoot(QStringLiteral("gallery_bottom_sheet_select"));
    closeSheets();

    tap(section->plainButton());
    ASSERT_TRUE(openSheet());
    shoot(QStringLiteral("gallery_bottom_sheet_plain"));
}

TEST_F(GallerySheetsTest, OnlyTheSecondModalSheetClosesWhenAnEntryIsChosen)
{
    auto *section = new ModalSheetSection;
    mount(section, 420, 800);

    tap(section->defaultPageButton());
    EXPECT_EQ(shownRows().size(), 5);
    tap(openSheet()->findChild<CButton *>("newItem"));
    // Five rows were shown but three of them are top-level entries, so the new one gets 3 + 1 = 4:
    // children are not counted.
    EXPECT_EQ(shownRows().last(), "New Item 4");
    tap(shownSelect()->list()->rowAt(1));
    EXPECT_TRUE(openSheet());
    shoot(QStringLiteral("gallery_modal_sheet_default"));
    closeSheets();

    tap(section->builtPageButton());
    ASSERT_TRUE(openSheet());
    // The five rows from before and New Item 4, which was added in the first sheet and is held by
    // the provider, not by the sheet.
    EXPECT_EQ(shownRows().size(), 6);
    shoot(QStringLiteral("gallery_modal_sheet_page"));
    tap(shownSelect()->list()->rowAt(0));
    EXPECT_FALSE(openSheet());

    // Opened again, since choosing the entry closed it, to check the close button by itself.
    tap(section->builtPageButton());
    tap(openSheet()->findChild<QWidget *>("closeSheet"));
    EXPECT_FALSE(openSheet());
}

class GalleryDialogsTest : public testsupport::ScreenTest {};

TEST_F(GalleryDialogsTest, OnlyTheCloseButtonsCloseTheFirstFourDialogs)
{
    auto *section = new DialogsSection;
    mount(section, 420, 800);
    ASSERT_EQ(section->openButtons().size(), 5);
    // Visibility decides, so a presentation that is hidden but not yet destroyed counts as closed.
    const auto shown = [&]() -> CDialogPresentation * {
        for (CDialogPresentation *p : host().findChildren<CDialogPresentation *>())
            if (p->isVisible())
                return p;
        return nullptr;
    };
    const auto press = [&](QWidget *w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        advance(400);
    };
    // Per dialog: whether Confirm and Cancel close it.
    for (int i = 0; i < 5; ++i) {
        press(section->openButtons()[i]);
        CDialogPresentation *presentation = shown();
        ASSERT_TRUE(presentation) << i;
        const bool closesFromActions = i == 4;
        // Actions are picked by label, and a dialog must have exactly two such buttons, since
        // actions[0] and actions[1] are pressed by index below.
        QList<CButton *> actions;
        for (CButton *b : presentation->findChildren<CButton *>())
            if (b->labelText() == "Confirm" || b->labelText() == "Cancel" || b->labelText() == "Delete")
                actions << b;
        ASSERT_EQ(actions.size(), 2) << i;
        if (i == 0)
            shoot(QStringLiteral("gallery_dialog_animation"));
        if (i == 3)
            shoot(QStringLiteral("gallery_dialog_frame"));
        press(actions[0]);
        EXPECT_EQ(shown() == nullptr, closesFromActions) << i;
        if (closesFromActions) {
            // The first action closed the dialog, so it is opened again for the other one. The
            // buttons in actions belonged to the closed presentation, hence the new lookup, which
            // takes the last button as Cancel.
            press(section->openButtons()[i]);
            press(shown()->findChildren<CButton *>().last());
            EXPECT_FALSE(shown()) << "cancel of " << i;
            continue;
        }
        // The dialog is still open after the first action, so the second is pressed in the same
        // presentation.
        press(actions[1]);
        EXPECT_TRUE(shown()) << i;
        // The header's close button, or the fourth dialog's own close icon.
        press(shown()->findChild<QWidget *>("close"));
        EXPECT_FALSE(shown()) << i;
    }
}

} // namespace
