/*
 * Checks the life of a sheet from opening to closing: its result, its log lines, its pages and its
 * presentation. The first tests show a NoteSheetAction and act on it by taps or by the close
 * function it hands out. The later ones go through SheetFrame, which pushes a page onto the sheet
 * around a widget or, with pushOrOpen(), opens a new sheet when there is none. Time moves only
 * where a test advances it, so each opening, closing or page change is followed by a wait before
 * its outcome is checked.
 */
#include "sheet_frame_fixture.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QTest>

using namespace tovrik;
using tovrik_ui::ModalSheetType;
using tovrik_ui::PagedModalSheet;

namespace {

// Waits in milliseconds given to advance() after opening and after closing a sheet.
constexpr int openMs = 600, closeMs = 600;

TEST_F(SheetFrameTest, ABarrierTapClosesWithoutAResultAndTheClosingLineIsLogged)
{
    QWidget *view = screen();
    QStringList results;
    // The future only tells that the sheet has gone. A result travels through the callback, so the
    // list must outlive the sheet.
    QFuture<void> shown = NoteSheetAction(view, [&results](const QString &r) { results << r; }).show();
    advance(openMs);
    ASSERT_EQ(sheets().size(), 1);
    PagedModalSheet *sheet = sheets().first();
    EXPECT_EQ(sheet->type(), ModalSheetType::bottomSheet);
    EXPECT_FALSE(sheet->isDragEnabled());
    EXPECT_FALSE(sheet->dragHandle()->isVisible());
    EXPECT_EQ(infoLines(), QStringList{"Opening note sheet"});

    // The sheet widget covers the barrier too. With a bottom sheet, a point near the top left
    // corner lies outside the panel.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(20, 20));
    advance(closeMs);
    EXPECT_TRUE(shown.isFinished());
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(infoLines(), (QStringList{"Opening note sheet", "Closed note sheet"}));
}

TEST_F(SheetFrameTest, AResultReachesTheCallerAndClosesTheSheet)
{
    QWidget *view = screen();
    QStringList results;
    QFuture<void> shown = NoteSheetAction(view, [&results](const QString &r) { results << r; }).show();
    advance(openMs);
    // The first button on the page reports "done", which has to both reach the callback and close
    // the sheet.
    QTest::mouseClick(inTopPage<tovrik_ui::CButton>(sheets().first()), Qt::LeftButton);
    advance(closeMs);
    EXPECT_EQ(results, QStringList{"done"});
    EXPECT_TRUE(shown.isFinished());
    EXPECT_EQ(infoLines(), (QStringList{"Opening note sheet", "Closed note sheet"}));
}

// A close reaches its own sheet only: closing twice, or closing a sheet that has gone, never
// closes the sheet (or anything else) that lies underneath.
TEST_F(SheetFrameTest, ACloseClosesItsOwnSheetOnceAndNothingUnderneath)
{
    QWidget *view = screen();
    // Each action fills in the function it is given a pointer to, so these must be declared before
    // show() and stay alive while the sheets do.
    std::function<void()> closeLower, closeUpper;
    QFuture<void> lower = NoteSheetAction(view, [](const QString &) {}, QStringLiteral("lower"), &closeLower).show();
    advance(openMs);
    PagedModalSheet *lowerSheet = sheets().first();
    // The context is a widget inside the lower sheet, yet a second sheet opens instead of a page
    // being pushed.
    QFuture<void> upper = NoteSheetAction(lowerSheet->currentPageView(), [](const QString &) {}, QStringLiteral("upper"), &closeUpper).show();
    advance(openMs);
    ASSERT_EQ(sheets().size(), 2);

    // The second call comes while the sheet is still closing, and the third, after the wait, when
    // it has gone. Neither may fall through to the lower sheet.
    closeUpper();
    closeUpper();
    advance(closeMs);
    closeUpper();
    advance(closeMs);
    EXPECT_TRUE(upper.isFinished());
    EXPECT_FALSE(lower.isFinished());
    EXPECT_EQ(sheets(), QList<PagedModalSheet *>{lowerSheet});

    closeLower();
    advance(closeMs);
    closeLower();
    EXPECT_TRUE(lower.isFinished());
    // The exact list also shows that the repeated calls log no second closing line.
    EXPECT_EQ(infoLines(), (QStringList{"Opening lower sheet", "Opening upper sheet", "Closed upper sheet", "Closed lower sheet"}));
}

TEST_F(SheetFrameTest, APushedPageGoesBackToThePageBelowAndItsCloseClosesTheWholeSheet)
{
    QWidget *view = screen();
    std::function<void()> close;
    QFuture<void> shown = NoteSheetAction(view, [](const QString &) {}, QStringLiteral("note"), &close).show();
    advance(openMs);
    PagedModalSheet *sheet = sheets().first();
    EXPECT_EQ(inTopPage<SheetBackButton>(sheet), nullptr); // the first page has none
    // Without an argument the override is empty and the back button does its default work. The
    // extra 50 ms let the transition end before the next tap.
    auto push = [&](std::function<void()> onBackOverride = {}) {
        sheet->pushPage(NotePage(tovrik_ui::lightColorScheme(), true, close, [](const QString &) {}, std::move(onBackOverride)).build(container()));
        advance(PagedModalSheet::pageTransitionMs + 50);
    };

    push();
    QTest::mouseClick(inTopPage<SheetBackButton>(sheet), Qt::LeftButton);
    advance(PagedModalSheet::pageTransitionMs + 50);
    EXPECT_EQ(sheet->pageCount(), 1);

    int overridden = 0;
    // An override replaces the default: the count goes up to 1 and both pages stay, where the push
    // before went from 2 pages back to 1.
    push([&overridden] { ++overridden; });
    QTest::mouseClick(inTopPage<SheetBackButton>(sheet), Qt::LeftButton);
    advance(50);
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(sheet->pageCount(), 2);

    QTest::mouseClick(inTopPage<SheetCloseButton>(sheet), Qt::LeftButton);
    advance(closeMs);
    EXPECT_TRUE(shown.isFinished());
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_EQ(infoLines().last(), QStringLiteral("Closed note sheet"));
}

TEST_F(SheetFrameTest, ThePresentationFollowsTheWindowWidth)
{
    screen();
    // The widths lie on both sides of each limit, so a shift by one pixel makes a case fail.
    for (const auto &[width, type] : {std::pair{767, ModalSheetType::bottomSheet}, std::pair{768, ModalSheetType::dialog},
                                      std::pair{1023, ModalSheetType::dialog}, std::pair{1024, ModalSheetType::sideSheet}}) {
        SCOPED_TRACE(width);
        host().resize(width, 700);
        settle();
        std::function<void()> close;
        NoteSheetAction(host().findChild<QWidget *>(), [](const QString &) {}, QStringLiteral("note"), &close).show();
        advance(openMs);
        EXPECT_EQ(sheets().first()->type(), type);
        // The sheet has to be gone before the next width, or sheets().first() would give the old
        // one with the old type.
        close();
        advance(closeMs);
    }
}

// Every page's content is wrapped: first by the action's own decorator, then by the shell's
// focus wrapper. A tap on the page outside its controls drops the keyboard focus; the sheet stays.
TEST_F(SheetFrameTest, ATapOnThePageOutsideItsControlsDropsTheFocusAndKeepsTheSheet)
{
    QWidget *view = screen();
    // Adding the content to the layout makes the keeper its parent. The zero margins keep the
    // wrapper from taking space from the page.
    const tovrik_ui::SheetContentDecorator inner = [](QWidget *content) -> QWidget * {
        auto *keeper = new QWidget;
        keeper->setObjectName(QStringLiteral("inner"));
        (new QVBoxLayout(keeper))->addWidget(content);
        keeper->layout()->setContentsMargins(0, 0, 0, 0);
        return keeper;
    };
    QFuture<void> shown = NoteSheetAction(view, [](const QString &) {}, QStringLiteral("note"), nullptr, inner).show();
    advance(openMs);
    PagedModalSheet *sheet = sheets().first();
    QWidget *page = sheet->currentPageView();
    // The decorator that runs first ends up innermost: the page lies in "inner", and that in
    // "focusDropper".
    ASSERT_EQ(page->parentWidget()->objectName(), QStringLiteral("inner"));
    ASSERT_EQ(page->parentWidget()->parentWidget()->objectName(), QStringLiteral("focusDropper"));

    auto *field = page->findChild<QLineEdit *>(QStringLiteral("noteField"));
    QTest::mouseClick(field, Qt::LeftButton);
    // Focus is set explicitly as well, and then asserted, because the check after the tap would
    // prove nothing if the field had never had it.
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QWidget *dropper = page->parentWidget()->parentWidget();
    QTest::mouseClick(dropper, Qt::LeftButton, {}, QPoint(dropper->width() / 2, dropper->height() - 100));
    // Waiting as long as a close takes would reveal a sheet that the tap had started to close.
    advance(closeMs);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(shown.isFinished());
    EXPECT_EQ(sheets().size(), 1);
}

} // namespace

namespace {

// A NotePage placed by the frame; its result runs the placement's leave.
SheetPageMaker notePage(bool *canBack = nullptr)
{
    // The flag is written when the frame calls the maker, not when notePage() is called, so the
    // pointer has to stay valid until then.
    return [canBack](const SheetOpening &opening) {
        if (canBack)
            *canBack = opening.canBack;
        // The leave function is copied into the callback, because the opening is only a reference
        // and the button may be pressed long after this call.
        return NotePage(opening.colorScheme, opening.canBack, opening.close, [leave = opening.leave](const QString &) { leave(); })
            .build(opening.container);
    };
}

} // namespace

// Outside a sheet the page opens a sheet of its own (with the options' lines), and leaving it
// closes that sheet; inside one it is pushed, and leaving comes back to the page it was pushed
// onto, even from a page pushed above it meanwhile.
TEST_F(SheetFrameTest, PushOrOpenLeavesToWhereThePageCameFrom)
{
    QWidget *view = screen();
    // Starts as true, so that finding it false proves that the maker ran and was told there is no
    // page to go back to.
    bool canBack = true;
    const std::function<void()> leaveOwn =
        SheetFrame::pushOrOpen(view, {.openingLine = QStringLiteral("Opening own sheet"), .closingLine = QStringLiteral("Closed own sheet")},
                               notePage(&canBack));
    advance(openMs);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_FALSE(canBack);
    leaveOwn();
    advance(closeMs);
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_EQ(infoLines(), (QStringList{"Opening own sheet", "Closed own sheet"}));

    NoteSheetAction(view, [](const QString &) {}).show();
    advance(openMs);
    PagedModalSheet *sheet = sheets().first();
    // The context now lies inside a sheet, so the page goes onto that one. The empty options give
    // no log lines.
    const std::function<void()> leavePushed = SheetFrame::pushOrOpen(sheet->currentPageView(), {}, notePage(&canBack));
    EXPECT_TRUE(canBack);
    ASSERT_TRUE(SheetFrame::push(sheet->currentPageView(), notePage()));
    advance(PagedModalSheet::pageTransitionMs + 50);
    // Three pages: the sheet's own, the one whose leave function is held, and one more above it.
    EXPECT_EQ(sheet->pageCount(), 3);
    // Leaving takes off the held page together with the one above it, so the count drops from 3 to
    // 1, not to 2.
    leavePushed();
    advance(PagedModalSheet::pageTransitionMs + 50);
    EXPECT_EQ(sheet->pageCount(), 1);
    EXPECT_EQ(sheets().size(), 1);
}

// A flow holds the sheet it drives and pushes onto it by the sheet itself.
TEST_F(SheetFrameTest, APushGivenTheSheetItselfGoesOntoIt)
{
    NoteSheetAction(screen(), [](const QString &) {}).show();
    advance(openMs);
    PagedModalSheet *sheet = sheets().first();
    bool canBack = false;
    // The sheet is passed as the context in place of a widget inside it. The flag starts as false,
    // so true shows that the page was made with a way back.
    ASSERT_TRUE(SheetFrame::push(sheet, notePage(&canBack)));
    advance(PagedModalSheet::pageTransitionMs + 50);
    EXPECT_TRUE(canBack);
    EXPECT_EQ(sheet->pageCount(), 2);
}

TEST_F(SheetFrameTest, PushOutsideEverySheetMakesNothing)
{
    bool made = false;
    // The flag would show a page that was built and then thrown away; the maker must not even be
    // called when there is no sheet to push onto.
    EXPECT_FALSE(SheetFrame::push(screen(), [&made](const SheetOpening &opening) {
        made = true;
        return notePage()(opening);
    }));
    EXPECT_FALSE(SheetFrame::push(nullptr, [&made](const SheetOpening &opening) {
        made = true;
        return notePage()(opening);
    }));
    EXPECT_FALSE(made);
    // Without a context there is nothing to open over, so the returned function is empty. A caller
    // that may pass null has to check it before calling.
    EXPECT_TRUE(SheetFrame::pushOrOpen(nullptr, {}, notePage()) == nullptr);
    EXPECT_TRUE(sheets().isEmpty());
}
