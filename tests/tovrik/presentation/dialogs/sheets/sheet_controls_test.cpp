/*
 * Checks the small controls that sheets are assembled from, along with the item-name texts of the
 * context mixin. The mixin tests work on plain objects, while the widget tests derive from
 * SheetFrameTest and call screen() first, which installs the English texts and mounts a view. They
 * then add one control to the host, let it settle, click through QTest and read what the callbacks
 * wrote into local variables. The last test joins the same controls on a page pushed onto an open
 * sheet and takes a screenshot.
 */
#include "sheet_frame_fixture.h"

#include "tovrik/presentation/dialogs/sheets/components/extra_navigation_section.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"

#include <QTest>

using namespace tovrik;
using tovrik_ui::CButtonType;

namespace {

TEST(SheetContextMixinTest, NamesAreCutTo25CharactersAndListedNamesTo12)
{
    // The cases sit on both sides of the limit. The 25 letters stay whole, while 26 become 22
    // letters plus three dots, which is 25 again. The name with four inner spaces has 27
    // characters. Its first 22 end in a space, which is dropped before the dots, so the result has
    // only 24.
    struct Case {
        QString name;
        QString shown;
    };
    const QString a25(25, u'a');
    for (const Case &c : {Case{a25, a25}, Case{a25 + u'b', QString(22, u'a') + "..."},
                          Case{QStringLiteral("Cordless drill with case"), QStringLiteral("Cordless drill with case")},
                          Case{QStringLiteral("Box of winter clothes   x"), QStringLiteral("Box of winter clothes   x")},
                          Case{QStringLiteral("Box of winter clothes    xy"), QStringLiteral("Box of winter clothes...")}}) {
        SheetContextMixin page;
        page.contextItemName = c.name;
        EXPECT_EQ(page.truncatedItemName(), c.shown) << c.name.toStdString();
    }

    SheetContextMixin config;
    // With no name set the answer is nullopt rather than an empty text, so a caller can tell the
    // two apart.
    EXPECT_EQ(config.truncatedItemName(), std::nullopt);
    EXPECT_EQ(config.truncatedItemNames(), std::nullopt);
    // The first two names have exactly 12 characters and stay whole. The third has 17 and keeps
    // its first 9, so that the three dots bring it back to 12.
    config.contextItemNames = QStringList{QString(12, u'x'), QStringLiteral("Screwdrivers"), QStringLiteral("Long screwdrivers")};
    EXPECT_EQ(config.truncatedItemNames(), (QStringList{QString(12, u'x'), QStringLiteral("Screwdrivers"), QStringLiteral("Long scre...")}));
}

TEST(SheetContextMixinTest, ContextIsANameSeveralNamesOrACreation)
{
    SheetContextMixin none;
    EXPECT_FALSE(none.hasContext());
    SheetContextMixin named;
    named.contextItemName = QStringLiteral("Drill");
    SheetContextMixin listed;
    // An empty list still counts as a context: what matters is that the optional is set, not that
    // it holds names.
    listed.contextItemNames = QStringList{};
    SheetContextMixin creation;
    creation.isCreation = true;
    for (const SheetContextMixin *withContext : {&named, &listed, &creation})
        EXPECT_TRUE(withContext->hasContext());
}

// A confirm button shown as disabled still reports its taps, with false; no flag means enabled.
TEST_F(SheetFrameTest, AConfirmButtonReportsItsTapsWithItsEnabledFlag)
{
    screen();
    struct Case {
        std::optional<bool> enabled;
        bool disabledLook;
        bool reported;
    };
    for (const Case &c : {Case{std::nullopt, false, true}, Case{true, false, true}, Case{false, true, false}}) {
        // A fresh list for each round, so that the comparison below sees the taps of this button
        // alone.
        QList<bool> taps;
        auto *confirm = host().add(new SheetConfirmButton(QStringLiteral("Save"), [&taps](bool on) { taps << on; }, c.enabled));
        settle();
        // The disabled state is a matter of style. A QWidget that is really disabled gets no mouse
        // clicks, and then the third case could not report its tap.
        EXPECT_EQ(confirm->button()->style().disabled, c.disabledLook);
        QTest::mouseClick(confirm->button(), Qt::LeftButton);
        EXPECT_EQ(taps, QList<bool>{c.reported});
        // The button's callback refers to this round's list, so the button is deleted before the
        // list goes out of scope.
        delete confirm;
    }
}

TEST_F(SheetFrameTest, TheCancelAndConfirmRowSplitsTheWidthEvenly)
{
    screen(420, 200);
    int cancelled = 0;
    QList<bool> confirmed;
    // The confirm text is much longer than the cancel text, so equal widths show that the split
    // does not follow the labels. The false is the confirm button's enabled flag, and it comes
    // back in the reported tap.
    auto *row = host().add(new SheetCancelConformButtonRow(localised(&Translations::cancel), QStringLiteral("Create 12 items now"), false,
                                                           [&cancelled] { ++cancelled; }, [&confirmed](bool on) { confirmed << on; }));
    settle();
    EXPECT_EQ(row->cancelButton()->width(), row->confirmButton()->width());
    EXPECT_LT(row->cancelButton()->x(), row->confirmButton()->x());
    // The label was given as a translation entry and is read here as text from the English table
    // that screen() installed.
    EXPECT_EQ(row->cancelButton()->button()->labelText(), QStringLiteral("Cancel"));
    QTest::mouseClick(row->cancelButton()->button(), Qt::LeftButton);
    QTest::mouseClick(row->confirmButton()->button(), Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, QList<bool>{false});
}

TEST_F(SheetFrameTest, TheHeaderPutsExtraControlsBeforeTheCloseButton)
{
    screen();
    int closed = 0;
    // The menu wraps the button that opens it, so it is the menu that goes into the header as the
    // extra control and takes the click.
    auto *more = new tovrik_ui::CContextMenu({{QStringLiteral("Unselect"), [] {}, {}}}, new SheetMoreButton);
    QWidget *header = host().add(SheetHeader{false, {}, [&closed] { ++closed; }}.build(QStringLiteral("Expiration date"), {more}));
    settle();
    auto *suffix = header->findChild<SheetSufixWidgets *>();
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(suffix, nullptr);
    auto *close = suffix->findChild<SheetCloseButton *>();
    EXPECT_LT(more->x(), close->x());
    QTest::mouseClick(more, Qt::LeftButton);
    // The menu needs its opening time before isOpen() is checked. The same wait follows close(),
    // so the click on the close button comes after the menu has had time to go.
    advance(tovrik_ui::CContextMenu::openMs);
    EXPECT_TRUE(more->isOpen());
    more->close();
    advance(tovrik_ui::CContextMenu::openMs);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

TEST_F(SheetFrameTest, ANavigationSectionRunsTheTappedEntry)
{
    screen();
    QStringList ran;
    // Each entry carries a title, a second line, an icon, an accent colour and the action to run.
    // The actions write different words, so the list tells which entry ran.
    auto *section = host().add(new ExtraNavigationSection(
        QStringLiteral("Manage"), {{QStringLiteral("Settings"), QStringLiteral("Theme and language"), {0xE270}, tovrik_ui::CAccentColor::purple, [&ran] { ran << "settings"; }},
                                   {QStringLiteral("History"), QStringLiteral("Every change"), {0xE19A}, tovrik_ui::CAccentColor::gray, [&ran] { ran << "history"; }}}));
    settle();
    const auto tiles = section->findChildren<tovrik_ui::COptionTile *>();
    // Stops the test before tiles[1] is read from a list that is too short.
    ASSERT_EQ(tiles.size(), 2);
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    advance(300);
    // The whole list is compared, so the test also fails if the first entry runs too or the tapped
    // one runs twice.
    EXPECT_EQ(ran, QStringList{"history"});
}

// A page pushed onto a sheet, as flows show it: back, a subtitle, a "more" menu, a section of
// entries and the cancel and confirm row with the confirm disabled.
TEST_F(SheetFrameTest, SheetInTheFrameScreenshot)
{
    QWidget *view = screen(420, 760);
    // Filled through the pointer given to NoteSheetAction when its first page is built. The
    // builders below copy it by value, so they must be created after that, or they would hold an
    // empty function.
    std::function<void()> close;
    NoteSheetAction(view, [](const QString &) {}, QStringLiteral("note"), &close).show();
    advance(600);
    // first() needs a list that is not empty, so the sheet has to be open by this point.
    tovrik_ui::PagedModalSheet *sheet = sheets().first();
    tovrik_ui::EasySliverSheetPage page(
        [](tovrik_ui::ViewRef &) {
            return QList<QWidget *>{new ExtraNavigationSection(
                localised(&Translations::settings),
                {{localised(&Translations::settings), QStringLiteral("Theme, language and data"), {0xE270}, tovrik_ui::CAccentColor::purple, [] {}},
                 {localised(&Translations::organizations), QStringLiteral("Manage your organizations"), {0xE100}, tovrik_ui::CAccentColor::orange, [] {}},
                 {QStringLiteral("History"), QStringLiteral("Every change in the register"), {0xE19A}, tovrik_ui::CAccentColor::gray, [] {}}})};
        },
        [close](tovrik_ui::ViewRef &) {
            auto *more = new tovrik_ui::CContextMenu({{localised(&Translations::clear), [] {}, {}}}, new SheetMoreButton);
            return SheetHeader{true, {}, close}.build(QStringLiteral("Choose where to go next in the register"), {more},
                                                      tovrik_ui::UiText(QStringLiteral("For: Cordless drill with case")));
        },
        {.backgroundColor = tovrik_ui::lightColorScheme().sheetBackground,
         .navBarHeight = 112,
         .stickyActionBarBuilder = [close](tovrik_ui::ViewRef &) -> QWidget * {
             // Cancel gets the same function as the header's close button, so both close the whole
             // sheet rather than go back one page.
             return new SheetCancelConformButtonRow(localised(&Translations::cancel), localised(&Translations::confirm), false, close,
                                                    [](bool) {});
         }});
    page.backgroundColor.reset();
    sheet->pushPage(page);
    // Waits a little longer than the page transition, so the picture shows the pushed page at
    // rest.
    advance(tovrik_ui::PagedModalSheet::pageTransitionMs + 100);
    shoot(QStringLiteral("sheet_frame"));
}

} // namespace
