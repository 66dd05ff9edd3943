/*
 * Runs modal sheets through a stepped clock and checks their geometry, timing, page stack,
 * barrier, dragging and keyboard focus. A test sizes the window or mounts a screen, opens a sheet
 * with one or more pages, and advances past the entry before it measures the resting place.
 * Heights follow one sum: a top bar of 72 plus the content, so a block of 100 gives a panel of
 * 172. Closing is animated as well and may delete the sheet, so time has to pass before `closed()`
 * completes.
 */
#include "sheet_fixtures.h"

#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

#include "tovrik_ui/modal_sheet/rounded_fade_effect.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace tovrik_ui;

namespace {
QPoint barrierPoint(PagedModalSheet *sheet)
{
    // A point of the window outside the sheet.
    const QRect panel = sheet->panel()->geometry();
    // Prefers the top left corner, as above a bottom sheet that starts at 628. With 10 pixels or
    // less above the panel it takes a point near the lower edge instead.
    return panel.top() > 10 ? QPoint(5, 5) : QPoint(5, sheet->height() - 5);
}
} // namespace

TEST_F(SheetTest, SizesOfThePresentations)
{
    struct Case {
        ModalSheetType type;
        QSize window;
        int content; // asked height of the page's content, below the 72 top bar
        QRect expected;
    };
    // Traced for the dialogs: 800 wide leaves (800 − 524) / 2 = 138 at the side. 0.8 of 400 is
    // 320, but 0.8 of 420 is 336 and is raised to 360, with (420 − 360) / 2 = 30 above. At 560 the
    // width is 560 − 48 = 512, still below the full 524. The narrow side sheet leaves 32 pixels
    // free: 400 − 32 = 368.
    const QList<Case> cases{
        {ModalSheetType::bottomSheet, {600, 800}, 2000, {0, 80, 600, 720}}, // at most 0.9 H
        {ModalSheetType::bottomSheet, {600, 800}, 100, {0, 628, 600, 172}}, // as high as the page
        {ModalSheetType::dialog, {800, 400}, 2000, {138, 40, 524, 320}},    // 0.8 H
        {ModalSheetType::dialog, {800, 420}, 2000, {138, 30, 524, 360}},    // raised to 360
        {ModalSheetType::dialog, {560, 420}, 2000, {24, 30, 512, 360}},     // W − 48 up to 572
        {ModalSheetType::dialog, {800, 600}, 100, {138, 214, 524, 172}},
        {ModalSheetType::sideSheet, {1100, 700}, 100, {576, 0, 524, 700}}, // always the full height
        {ModalSheetType::sideSheet, {400, 700}, 100, {32, 0, 368, 700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 × %2").arg(c.window.width()).arg(c.window.height()).toStdString());
        window(c.window.width(), c.window.height());
        PagedModalSheet::Options options;
        // The type is copied into the builder, so it does not depend on the loop's variable.
        options.modalTypeBuilder = [type = c.type](QWidget *) { return type; };
        PagedModalSheet *sheet = open({blockPage(c.content)}, options);
        advance(400);
        EXPECT_EQ(panelRect(sheet), c.expected);
        // Closed and waited for, so that the next case starts without this sheet.
        sheet->dismiss();
        advance(300);
    }
}

TEST_F(SheetTest, OpeningAndClosingTakeTheDurationsOfTheType)
{
    window(600, 800);
    PagedModalSheet *sheet = open({blockPage(100)});
    const QRect rest(0, 628, 600, 172);
    EXPECT_GT(panelRect(sheet).top(), rest.top()); // sliding in from below
    EXPECT_EQ(sheet->barrierColor().alpha(), 0);
    // The entry takes 350 ms: at 336 the barrier is still short of its full alpha, and 14 ms later
    // both it and the panel are at rest.
    advance(336);
    EXPECT_LT(sheet->barrierColor().alpha(), 0x8A);
    advance(14);
    EXPECT_EQ(panelRect(sheet), rest);
    EXPECT_EQ(sheet->barrierColor().rgba(), 0x8A000000u);

    // A counter and not a flag, so that a second completion would show.
    int completions = 0;
    sheet->closed().then([&] { ++completions; });
    sheet->dismiss();
    // Leaving takes 250 ms, less than the entry: at 240 the future is still open, and 10 ms later
    // it has completed.
    advance(240);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(panelRect(sheet).top(), rest.top());
    advance(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(SheetTest, DialogFadesInDuringTheFirstThirdWhileItRises)
{
    window(800, 600);
    PagedModalSheet::Options options;
    options.modalTypeBuilder = typeForWidth;
    PagedModalSheet *sheet = open({blockPage(100)}, options);
    ASSERT_EQ(sheet->type(), ModalSheetType::dialog);
    advance(48); // progress 0.16: half opaque
    auto *effect = qobject_cast<RoundedFadeEffect *>(sheet->panel()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // The fade runs over the first third of 300 ms, so the opacity is three times the progress: 3
    // × 0.16 = 0.48.
    EXPECT_NEAR(effect->opacity(), 0.48, 0.02);
    EXPECT_GT(panelRect(sheet).top(), 214);
    // 112 of 300 ms is about 0.37, just past the third.
    advance(64); // past a third: opaque, no effect left, still rising
    EXPECT_EQ(sheet->panel()->graphicsEffect(), nullptr);
    EXPECT_GT(panelRect(sheet).top(), 214);
    advance(200);
    // The resting top is (600 − 172) / 2 = 214.
    EXPECT_EQ(panelRect(sheet).top(), 214);
}

TEST_F(SheetTest, ThePageStackAndItsRefusals)
{
    window(600, 800);
    PagedModalSheet *sheet = open({blockPage(100, QStringLiteral("first"))});
    // Lists the stack from the bottom up, with a dash for a page that has no id.
    const auto ids = [sheet] {
        QStringList list;
        for (const auto &id : sheet->pageIds())
            list << id.value_or(QStringLiteral("-"));
        return list;
    };

    EXPECT_FALSE(sheet->popPage()); // the last page stays
    EXPECT_EQ(sheet->pageCount(), 1);

    sheet->pushPage(blockPage(300, QStringLiteral("second")));
    sheet->pushPage(blockPage(200, QStringLiteral("third")));
    sheet->pushPage(blockPage(50));
    advance(300);
    EXPECT_EQ(ids(), QStringList({"first", "second", "third", "-"}));
    // Three pages were pushed without a pause, and the sheet still ends at the height of the
    // topmost one.
    EXPECT_EQ(panelRect(sheet).height(), 72 + 50);

    // An unknown id removes nothing, rather than emptying the stack down to its first page.
    EXPECT_FALSE(sheet->removeAbove(QStringLiteral("nowhere")));
    EXPECT_EQ(sheet->pageCount(), 4);
    // The named page stays and becomes the current one; the two above it go.
    EXPECT_TRUE(sheet->removeAbove(QStringLiteral("second")));
    advance(300);
    EXPECT_EQ(ids(), QStringList({"first", "second"}));
    EXPECT_EQ(panelRect(sheet).height(), 72 + 300);
    EXPECT_NE(sheet->currentPageView()->findChild<QWidget *>(QStringLiteral("second")), nullptr);

    EXPECT_TRUE(sheet->popPage());
    advance(300);
    EXPECT_EQ(ids(), QStringList({"first"}));

    try {
        // The refusal comes before any change, as the unchanged ids after the handler show.
        sheet->replaceAllPages({});
        FAIL() << "an empty list is refused";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "newPages must not be empty.");
    }
    EXPECT_EQ(ids(), QStringList({"first"}));

    sheet->replaceAllPages({blockPage(120, QStringLiteral("a")), blockPage(140, QStringLiteral("b"))});
    advance(300);
    EXPECT_EQ(ids(), QStringList({"a", "b"})); // the last one on top
    EXPECT_EQ(panelRect(sheet).height(), 72 + 140);
    settle();
    // The views of removed pages are gone with them.
    EXPECT_EQ(sheet->findChildren<SheetPageView *>().size(), 1);
}

TEST_F(SheetTest, PagesCrossFadeAndTheSheetTakesTheNewHeight)
{
    window(600, 800);
    PagedModalSheet *sheet = open({blockPage(100)});
    advance(400);
    sheet->pushPage(blockPage(300));
    advance(150);
    const int midway = panelRect(sheet).height();
    // Strictly between the old 172 and the new 372, so the height is animated and does not jump.
    EXPECT_GT(midway, 172);
    EXPECT_LT(midway, 372);
    // Both views exist during the cross-fade, the leaving one and the arriving one.
    EXPECT_EQ(sheet->findChildren<SheetPageView *>().size(), 2);
    advance(150);
    EXPECT_EQ(panelRect(sheet).height(), 372);
    // The page below stays (with its state) but is hidden.
    const auto views = sheet->findChildren<SheetPageView *>();
    EXPECT_EQ(std::count_if(views.begin(), views.end(), [](QWidget *v) { return v->isVisible(); }), 1);
}

TEST_F(SheetTest, TheBuilderRunsOnceAndABarrierTapClosesOnce)
{
    window(600, 800);
    int builds = 0;
    // The builder gets a widget that already belongs to the sheet, so page code can find its sheet
    // with `of()` while the pages are being made.
    PagedModalSheet *sheet = PagedModalSheet::show(m_screen, [&builds](QWidget *context) {
        ++builds;
        EXPECT_NE(PagedModalSheet::of(context), nullptr); // the sheet's own context
        return QList<PagedSheetPage>{blockPage(100)};
    });
    advance(400);
    // A new window size lays the sheet out again but must not ask for the pages again, which would
    // lose their state.
    host().resize(700, 800);
    advance(50);
    EXPECT_EQ(builds, 1);

    int completions = 0;
    sheet->closed().then([&] { ++completions; });
    // The sheet receives this click too, so the position alone tells it from a barrier tap.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->panel()->geometry().center()); // inside: nothing
    advance(300);
    EXPECT_FALSE(sheet->isClosing());
    QTest::mouseClick(sheet, Qt::LeftButton, {}, barrierPoint(sheet));
    EXPECT_TRUE(sheet->isClosing());
    QTest::mouseClick(sheet, Qt::LeftButton, {}, barrierPoint(sheet)); // a second tap while closing
    advance(300);
    EXPECT_EQ(completions, 1);
    settle();
    // Closing ends with the sheet being deleted, not merely hidden.
    EXPECT_TRUE(host().findChildren<PagedModalSheet *>().isEmpty());
}

TEST_F(SheetTest, ClosingIsIdempotentAndClosesThatSheetOnly)
{
    window(600, 800);
    PagedModalSheet *lower = open({blockPage(300)});
    // Closing may delete the sheet: it is read through a guard afterwards.
    const QPointer<PagedModalSheet> upper = open({blockPage(100)});
    advance(400);
    int lowerDone = 0, upperDone = 0;
    lower->closed().then([&] { ++lowerDone; });
    upper->closed().then([&] { ++upperDone; });

    upper->dismiss();
    // The second call comes while the first is still closing and must not complete the future
    // again.
    upper->dismiss();
    advance(300);
    if (upper)
        upper->dismiss(); // closed already: still harmless
    EXPECT_EQ(upperDone, 1);
    EXPECT_EQ(lowerDone, 0);
    EXPECT_FALSE(lower->isClosing());

    // The lower sheet's own close goes through the sheet that holds the view.
    QWidget *inLower = lower->currentPageView()->findChild<QWidget *>(QStringLiteral("content"));
    // `of()` walks from the given widget to the sheet that holds it, so it does not matter which
    // sheet was opened last.
    PagedModalSheet::of(inLower)->dismiss();
    advance(300);
    EXPECT_EQ(lowerDone, 1);
}

TEST_F(SheetTest, BarrierTapOptions)
{
    window(600, 800);
    int taps = 0;
    PagedModalSheet::Options options;
    // A handler takes the place of closing: the tap is reported and the sheet stays open.
    options.onBarrierTap = [&taps] { ++taps; };
    PagedModalSheet *sheet = open({blockPage(100)}, options);
    advance(400);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, barrierPoint(sheet));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(sheet->isClosing()); // the caller decides

    PagedModalSheet::Options fixed;
    fixed.barrierDismissible = false;
    PagedModalSheet *kept = open({blockPage(100)}, fixed);
    advance(400);
    QTest::mouseClick(kept, Qt::LeftButton, {}, barrierPoint(kept));
    QTest::keyClick(kept, Qt::Key_Escape);
    EXPECT_FALSE(kept->isClosing());
    // `barrierDismissible` stops the user's tap and Escape, not a close from code.
    kept->dismiss();
    advance(300);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Escape goes the way of a barrier tap and calls the same handler. The click and key on the
    // upper sheet did not reach this one, or the count would be higher.
    EXPECT_EQ(taps, 2);
}

TEST_F(SheetTest, ResizingAcrossTheBreakpointsChangesThePresentation)
{
    window(1100, 700);
    PagedModalSheet::Options options;
    options.modalTypeBuilder = typeForWidth;
    PagedModalSheet *sheet = open({blockPage(100)}, options);
    advance(400);
    EXPECT_EQ(sheet->type(), ModalSheetType::sideSheet);
    EXPECT_EQ(panelRect(sheet), QRect(576, 0, 524, 700));

    host().resize(900, 700);
    settle();
    EXPECT_EQ(sheet->type(), ModalSheetType::dialog);
    // Centred anew: (900 − 524) / 2 = 188 and (700 − 172) / 2 = 264. Settling is enough here, as a
    // change of presentation plays no entry.
    EXPECT_EQ(panelRect(sheet), QRect(188, 264, 524, 172));

    host().resize(700, 700);
    settle();
    EXPECT_EQ(sheet->type(), ModalSheetType::bottomSheet);
    // The whole width now, resting on the lower edge: 700 − 172 = 528.
    EXPECT_EQ(panelRect(sheet), QRect(0, 528, 700, 172));
}

TEST_F(SheetTest, ADraggedBottomSheetSettlesBackOrClosesOnAFlick)
{
    window(600, 800);
    PagedModalSheet::Options options;
    options.enableDrag = true;
    PagedModalSheet *sheet = open({blockPage(300)}, options);
    advance(400);
    EXPECT_TRUE(sheet->dragHandle()->isVisible());
    QWidget *panel = sheet->panel();
    const QRect rest = panelRect(sheet);

    // Positions are taken on the screen: the sheet moves under the pointer.
    const QPoint from = panel->mapToGlobal(QPoint(300, 40));
    // These helpers turn the screen point into the panel's coordinates at the moment of each
    // event. A local point worked out beforehand would be off by the distance the panel has moved
    // since.
    const auto press = [panel](QPoint global) { QTest::mousePress(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global)); };
    const auto move = [panel](QPoint global) { QTest::mouseMove(panel, panel->mapFromGlobal(global)); };
    const auto release = [panel](QPoint global) { QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global)); };

    // A short, slow drag settles back.
    press(from);
    // The pauses set the speed: the last step is 10 pixels in 100 ms, far too slow for a flick.
    advance(100);
    move(from + QPoint(0, 60));
    advance(100);
    move(from + QPoint(0, 70));
    // The panel follows the pointer one to one.
    EXPECT_EQ(panelRect(sheet).top(), rest.top() + 70);
    release(from + QPoint(0, 70));
    advance(250);
    EXPECT_EQ(panelRect(sheet), rest);
    EXPECT_FALSE(sheet->isClosing());

    // A quick flick closes it.
    press(from);
    advance(16);
    move(from + QPoint(0, 20));
    advance(16);
    move(from + QPoint(0, 40)); // 1250 pixels a second
    release(from + QPoint(0, 40));
    // 40 pixels are well short of half the height, so the speed alone closes it.
    EXPECT_TRUE(sheet->isClosing());
}

TEST_F(SheetTest, DraggingPastHalfTheHeightClosesTheSheet)
{
    window(600, 800);
    PagedModalSheet::Options options;
    options.enableDrag = true;
    PagedModalSheet *sheet = open({blockPage(300)}, options);
    advance(400);
    QWidget *panel = sheet->panel();
    const QPoint from = panel->mapToGlobal(QPoint(300, 40));
    QTest::mousePress(panel, Qt::LeftButton, {}, panel->mapFromGlobal(from));
    advance(100);
    QTest::mouseMove(panel, panel->mapFromGlobal(from + QPoint(0, 180)));
    advance(200);
    // Half of 372 is 186, so 185 stays below it and 190 later goes past it. The last step covers a
    // few pixels in 200 ms, which keeps speed out of the decision.
    QTest::mouseMove(panel, panel->mapFromGlobal(from + QPoint(0, 185))); // 372 high: not yet half
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(from + QPoint(0, 185)));
    EXPECT_FALSE(sheet->isClosing());
    // The sheet must be back at rest before the second drag, which starts from the same screen
    // point.
    advance(250);
    QTest::mousePress(panel, Qt::LeftButton, {}, panel->mapFromGlobal(from));
    advance(100);
    QTest::mouseMove(panel, panel->mapFromGlobal(from + QPoint(0, 180)));
    advance(200);
    QTest::mouseMove(panel, panel->mapFromGlobal(from + QPoint(0, 190)));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(from + QPoint(0, 190)));
    EXPECT_TRUE(sheet->isClosing());
}

TEST_F(SheetTest, DraggingIsOffByDefaultAndForDialogs)
{
    window(800, 600);
    PagedModalSheet *plain = open({blockPage(300)});
    EXPECT_FALSE(plain->isDragEnabled());
    EXPECT_FALSE(plain->dragHandle()->isVisible());
    plain->dismiss();
    advance(300);

    PagedModalSheet::Options options;
    options.enableDrag = true;
    options.modalTypeBuilder = typeForWidth;
    PagedModalSheet *dialog = open({blockPage(300)}, options);
    // The option is set, but at this width the sheet is a dialog, which does not drag.
    EXPECT_FALSE(dialog->isDragEnabled());
    PagedSheetPage page = blockPage(300);
    page.enableDrag = false; // a page turns it off for itself
    // An empty builder brings back the default presentation, so the page's own flag is what turns
    // dragging off below.
    options.modalTypeBuilder = {};
    PagedModalSheet *bottom = open({page}, options);
    EXPECT_FALSE(bottom->isDragEnabled());
}

TEST_F(SheetTest, TheTopBarAndTheActionBarKeepToTheRoundedCorners)
{
    window(800, 600);
    PagedSheetPage page = blockPage(300);
    page.topBar = [] { return new CBottomSheetHeader({.title = QStringLiteral("Rohy")}); };
    page.stickyActionBar = [] { return block(80, QStringLiteral("bar")); };
    PagedModalSheet::Options options;
    options.modalTypeBuilder = typeForWidth; // a dialog: all four corners round
    PagedModalSheet *sheet = open({page}, options);
    advance(400);
    SheetPageView *view = sheet->currentPageView();
    // The bar lies over the lower 80 pixels of the view, across its full width.
    EXPECT_EQ(view->stickyActionBar()->geometry(), QRect(0, view->height() - 80, view->width(), 80));
    // Rounding shows in the painted pixels and not in the widgets' geometry, so the window is
    // grabbed as an image.
    const QImage shot = host().grab().toImage();
    const QRect panel = panelRect(sheet);
    // Outside the corner the barrier shows, inside the header's white.
    EXPECT_LT(shot.pixelColor(panel.topLeft() + QPoint(1, 1)).lightness(), 128);
    EXPECT_LT(shot.pixelColor(panel.topRight() + QPoint(-1, 1)).lightness(), 128);
    // 16 pixels in from both edges is past the curve, where the header's own colour must show.
    EXPECT_EQ(shot.pixelColor(panel.topLeft() + QPoint(16, 16)), QColor(Qt::white));
}

TEST_F(SheetTest, KeyboardFocusStaysInTheSheetAndReturnsAfter)
{
    auto *screen = new QLineEdit;
    screen->setObjectName(QStringLiteral("outside"));
    m_screen = mount(screen, 600, 800);
    // Keyboard focus goes to a widget of the active window, so this comes before `setFocus()`.
    host().activateWindow();
    screen->setFocus();
    PagedSheetPage page = blockPage(100);
    page.topBar = [] {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("first"));
        return field;
    };
    page.mainContent = [] {
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("second"));
        return QList<QWidget *>{field};
    };
    PagedModalSheet *sheet = open({page});
    advance(400);
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    QStringList order;
    // Three steps for two fields: the third shows that Tab wraps round to the first field instead
    // of leaving for the screen's.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, QStringList({"first", "second", "first"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(sheet->isClosing());
    // No time has passed since Escape, so the focus returns as closing begins and not when the
    // animation ends.
    EXPECT_EQ(focused(), QStringLiteral("outside"));
}

TEST_F(SheetTest, AFieldThatTakesTheFocusWhenShownKeepsIt)
{
    m_screen = mount(new QLineEdit, 600, 800);
    host().activateWindow();
    PagedSheetPage page = blockPage(100);
    // Filled in by the content builder, which runs as the sheet opens; the capture by reference
    // needs this variable to be alive then.
    CTextInput *field = nullptr;
    page.mainContent = [&field] {
        CTextInputOptions options;
        options.autofocus = true;
        field = new CTextInput(options);
        return QList<QWidget *>{field};
    };
    open({page});
    advance(400);
    ASSERT_NE(field, nullptr);
    // The focus sits on a widget inside the input and not on the input itself, so ancestry is
    // checked and not equality.
    EXPECT_TRUE(field->isAncestorOf(QApplication::focusWidget()));
}
