/*
 * Checks how the page kinds turn their builders into a laid-out sheet: where content blocks stand,
 * how much space is added around them, and how the top bar and action bar share the panel with the
 * scrolling content. Most tests go through `show`, which opens a single page and returns its view,
 * and then compare geometry with sums of known block heights. A test that shows several pages
 * dismisses each sheet and advances time before the next one. The last tests cover providers:
 * which part of a page rebuilds, and whose overrides a page sees.
 */
#include "sheet_fixtures.h"

#include "foundation/providers/provider.h"
#include "foundation/providers/state_provider.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/modal_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

#include <cmath>
#include <limits>

using namespace tovrik_ui;
using foundation::Ref;

namespace {
inline const foundation::StateProvider<int> barCountProvider("barCountProvider", [](Ref &) { return 1; });
// The default of 1 gives a different height from the override of 7, so a page reading the wrong
// scope is noticed.
inline const foundation::Provider<int> scaleProvider("scaleProvider", [](Ref &) { return 1; });

// The 72 here is the bar's share in the panel heights expected below.
SheetViewBuilder topBar() { return [](ViewRef &) { return block(72, QStringLiteral("topBar")); }; }

// Blocks 40 high named child0, child1…
SheetSegmentsBuilder children(int n)
{
    // Each call makes new widgets, so a rebuild of the content would show up as changed pointers.
    return [n](ViewRef &) {
        QList<QWidget *> list;
        for (int i = 0; i < n; ++i)
            list.append(block(40, QStringLiteral("child%1").arg(i)));
        return list;
    };
}

class SheetPagesTest : public SheetTest {
protected:
    // Opens the page in a new window and waits for the opening to finish, so geometry is read at
    // rest. It overwrites `m_sheet`; dismiss the earlier sheet first, as its pointer is lost here.
    SheetPageView *show(const PagedSheetPage &page, int width = 600, int height = 900)
    {
        window(width, height);
        m_sheet = open({page});
        advance(400);
        return m_sheet->currentPageView();
    }
    // The height of the page's scrolling content at the sheet's width.
    int contentHeight(SheetPageView *view) { return view->scrollView()->contentHeight(view->width()); }
    // Where a named block stands in the scrolling content.
    QRect inContent(SheetPageView *view, const QString &name)
    {
        // Gives an empty rectangle if no block has the name. `mapTo` needs the content widget as
        // an ancestor, so ask only for blocks in the scrolling part, not for the bars.
        auto *w = view->findChild<QWidget *>(name);
        if (!w)
            return {};
        QWidget *content = view->scrollView()->content();
        return {w->mapTo(content, QPoint(0, 0)), w->size()};
    }
    // Null until the first `show`, then the sheet opened last.
    PagedModalSheet *m_sheet = nullptr;
};

TEST_F(SheetPagesTest, EasyPageSpacing)
{
    // `left` and `right` are the free space beside each child, not coordinates.
    struct Case {
        int children;
        EasySliverSheetPage::Options options;
        QList<int> tops; // of the children, in the content
        int left, right;
        int height;
    };
    EasySliverSheetPage::Options padded;
    padded.padding = QMargins(5, 50, 7, 60); // top and bottom are replaced
    padded.bottomPadding = 10;
    padded.spacing = 8;
    // Height is 16 on top, 40 per child, a gap between neighbours only, then 64 and the bottom
    // padding. Three children with the default gap of 32 stand at 16, 88 and 160 and give 16 + 120
    // + 64 + 64 + 24 = 288. With a gap of 8 and bottom padding 10 it is 226. No children means no
    // gap, leaving 104.
    const QList<Case> cases{
        {0, {}, {}, 16, 16, 16 + 64 + 24},
        {1, {}, {16}, 16, 16, 16 + 40 + 64 + 24},
        {3, {}, {16, 88, 160}, 16, 16, 16 + 3 * 40 + 2 * 32 + 64 + 24},
        {3, padded, {16, 64, 112}, 5, 7, 16 + 3 * 40 + 2 * 8 + 64 + 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.children);
        SheetPageView *view = show(EasySliverSheetPage(children(c.children), topBar(), c.options));
        EXPECT_EQ(contentHeight(view), c.height);
        for (int i = 0; i < c.tops.size(); ++i) {
            const QRect r = inContent(view, QStringLiteral("child%1").arg(i));
            EXPECT_EQ(r.top(), c.tops[i]);
            EXPECT_EQ(r.left(), c.left);
            EXPECT_EQ(view->width() - r.right() - 1, c.right);
        }
        // The panel wraps bar and content here because even the highest case, 72 + 288 = 360, is
        // well below the window's 900.
        EXPECT_EQ(m_sheet->panel()->height(), 72 + c.height);
        m_sheet->dismiss();
        advance(300);
    }
}

TEST_F(SheetPagesTest, SliverPageExtraBottomSpacing)
{
    const auto sections = [](ViewRef &) { return QList<QWidget *>{block(100), block(50)}; };
    struct Case {
        double extra;
        int height;
    };
    // Negative and NaN spacing count as 0, and a fraction ends up in whole pixels: 12.4 adds 12 to
    // the 150 of the two blocks.
    const QList<Case> cases{{64, 150 + 64}, {0, 150}, {-10, 150}, {std::numeric_limits<double>::quiet_NaN(), 150}, {12.4, 162}};
    // Without options the page adds 64 below its content.
    SheetPageView *defaulted = show(SliverModalSheetPage(std::nullopt, sections, topBar()));
    EXPECT_EQ(contentHeight(defaulted), 150 + 64);
    m_sheet->dismiss();
    advance(300);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra);
        SliverModalSheetPage::Options options;
        options.extraBottomSpacing = c.extra;
        SheetPageView *view = show(SliverModalSheetPage(std::nullopt, sections, topBar(), options));
        EXPECT_EQ(contentHeight(view), c.height);
        m_sheet->dismiss();
        advance(300);
    }
}

TEST_F(SheetPagesTest, TheActionBarStaysAtTheBottomOverTheContent)
{
    SheetPageView *bare = show(SliverModalSheetPage(std::nullopt, [](ViewRef &) { return QList<QWidget *>{block(100)}; }, topBar()));
    EXPECT_EQ(bare->stickyActionBar(), nullptr);
    EXPECT_EQ(bare->scrollView()->geometry().bottom(), bare->height() - 1); // the content reaches the edge
    m_sheet->dismiss();
    advance(300);

    SliverModalSheetPage::Options options;
    options.stickyActionBarBuilder = [](ViewRef &) { return block(80, QStringLiteral("bar")); };
    // A block of 2000 is higher than the window, so the content cannot end above the bar by
    // chance.
    SheetPageView *view = show(SliverModalSheetPage(std::nullopt, [](ViewRef &) { return QList<QWidget *>{block(2000)}; }, topBar(), options));
    ASSERT_NE(view->stickyActionBar(), nullptr);
    EXPECT_EQ(view->stickyActionBar()->geometry(), QRect(0, view->height() - 80, view->width(), 80));
    EXPECT_EQ(view->scrollView()->geometry().bottom(), view->height() - 1); // under the bar
    EXPECT_EQ(view->topBar()->geometry(), QRect(0, 0, view->width(), 72));
}

TEST_F(SheetPagesTest, AProviderWatchedByTheActionBarRebuildsTheActionBarAlone)
{
    EasySliverSheetPage::Options options;
    options.stickyActionBarBuilder = [](ViewRef &ref) {
        // Height follows the provider: 40 + 10 × 1 = 50 at first and 40 + 10 × 4 = 80 after the
        // change.
        return block(40 + 10 * ref.watch(barCountProvider), QStringLiteral("bar"));
    };
    SheetPageView *view = show(EasySliverSheetPage(children(2), topBar(), options));
    const auto consumer = [](QWidget *w) { return qobject_cast<ConsumerView *>(w->parentWidget()); };
    ConsumerView *barView = consumer(view->findChild<QWidget *>(QStringLiteral("bar")));
    ConsumerView *topView = consumer(view->findChild<QWidget *>(QStringLiteral("topBar")));
    // The children sit in a widget the page builds around them, so their consumer is one parent
    // further up than for the bars.
    ConsumerView *contentView = consumer(view->findChild<QWidget *>(QStringLiteral("child0"))->parentWidget());
    ASSERT_TRUE(barView && topView && contentView);
    // Remembered before the change; finding the same pointer afterwards shows that the content was
    // not built again.
    QWidget *firstChild = view->findChild<QWidget *>(QStringLiteral("child0"));

    container().notifier(barCountProvider).setState(4);
    settle();
    EXPECT_EQ(barView->buildCount(), 2);
    EXPECT_EQ(topView->buildCount(), 1);
    EXPECT_EQ(contentView->buildCount(), 1);
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("child0")), firstChild);
    EXPECT_EQ(view->stickyActionBar()->height(), 80);
}

TEST_F(SheetPagesTest, ModalPageAndForcedFullHeight)
{
    SheetPageView *view = show(ModalSheetPage([](ViewRef &) { return block(120, QStringLiteral("child")); },
                                              [](ViewRef &) { return block(60, QStringLiteral("bar")); }, topBar()));
    EXPECT_FALSE(view->page().forceMaxHeight);
    EXPECT_EQ(inContent(view, QStringLiteral("child")).top(), 0);
    EXPECT_NE(view->stickyActionBar(), nullptr);
    // The action bar's 60 is missing from the sum because it lies over the content and adds no
    // height; this page also adds no spacing of its own.
    EXPECT_EQ(m_sheet->panel()->height(), 72 + 120);
    m_sheet->dismiss();
    advance(300);

    SliverModalSheetPage::Options forced;
    forced.forceMaxHeight = true;
    forced.navBarHeight = 112;
    show(SliverModalSheetPage(std::nullopt, [](ViewRef &) { return QList<QWidget *>{block(100)}; }, topBar(), forced));
    EXPECT_EQ(m_sheet->panel()->height(), 810); // 0.9 × 900
    // The content starts below `navBarHeight`, 112, although the bar widget itself asks for only
    // 72.
    EXPECT_EQ(m_sheet->currentPageView()->scrollView()->geometry().top(), 112);
}

TEST_F(SheetPagesTest, PagesReadTheProvidersOfTheViewThatOpenedTheSheet)
{
    window(600, 900);
    auto *nested = new QWidget(m_screen);
    // The override holds for `nested` and what is opened from it; `m_screen` above it keeps the
    // default.
    ProviderScope::installNested(nested, {scaleProvider.overrideWithValue(7)});
    EasySliverSheetPage page([](ViewRef &ref) { return QList<QWidget *>{block(10 * ref.watch(scaleProvider), QStringLiteral("sized"))}; },
                             topBar());
    // Called directly because the fixture's `open` passes `m_screen`, from where the override
    // would not be seen and the block would be 10 high instead of 70.
    PagedModalSheet *sheet = PagedModalSheet::show(nested, [page](QWidget *) { return QList<PagedSheetPage>{page}; });
    advance(400);
    EXPECT_EQ(sheet->currentPageView()->findChild<QWidget *>(QStringLiteral("sized"))->height(), 70);
}

} // namespace
