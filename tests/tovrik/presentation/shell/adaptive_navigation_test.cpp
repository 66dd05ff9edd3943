#include "support/screen/screen_test.h"

#include "fixed_settings.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QLabel>

using namespace tovrik;
using tovrik_ui::ModalSheetType;
using tovrik_ui::PagedModalSheet;

namespace {

class AdaptiveNavigationTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        LocalSettings settings;
        settings.hasSeenOnboarding = true;
        overrideProviders({shelltest::fixedSettings(settings)});
        // The router lives while watched (the root view watches it in the application).
        routerWatch = container().listen(routerProvider, [](const AppRouterPtr &) {});
        router = container().read(routerProvider);
        host().add(router->navigator());
        router->start();
    }
    static tovrik_ui::PagedSheetPage page(const QString &text)
    {
        tovrik_ui::PagedSheetPage p;
        p.id = text;
        p.mainContent = [text] { return QList<QWidget *>{new QLabel(text)}; };
        return p;
    }
    // A view of the screen at `width` that asks for navigation.
    QWidget *screenAt(int width)
    {
        auto *view = mount(new QWidget, width, 600);
        view->setMinimumHeight(400);
        settle();
        return view;
    }

    foundation::ProviderSubscription routerWatch;
    AppRouterPtr router;
};

TEST_F(AdaptiveNavigationTest, TheWidthDecidesTheLayoutAndTheSheetType)
{
    struct Case {
        int width;
        bool desktop;
        ModalSheetType type;
    };
    for (const Case &c : {Case{767, false, ModalSheetType::bottomSheet}, Case{768, true, ModalSheetType::dialog},
                          Case{1023, true, ModalSheetType::dialog}, Case{1024, true, ModalSheetType::sideSheet}}) {
        SCOPED_TRACE(c.width);
        QWidget *view = screenAt(c.width);
        EXPECT_EQ(ScreenSizeUtils::isDesktop(view), c.desktop);
        EXPECT_EQ(ScreenSizeUtils::adaptiveModalType(view), c.type);
    }
}

TEST_F(AdaptiveNavigationTest, OpensASheetOnTheDesktopAndPushesTheRouteOnNarrowWindows)
{
    QWidget *view = screenAt(1100);
    PagedModalSheet *sheet = AdaptiveNavigation::navigateTo(view, [] { return page("settings"); }, SettingsRoute());
    ASSERT_NE(sheet, nullptr);
    advance(400);
    EXPECT_EQ(sheet->type(), ModalSheetType::sideSheet);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    // Narrower while it is open: the side sheet turns into a dialog.
    host().resize(900, 600);
    advance(50);
    EXPECT_EQ(sheet->type(), ModalSheetType::dialog);
    // Back from its only page closes it.
    AdaptiveNavigation::navigateBack(sheet->currentPageView());
    advance(400);
    EXPECT_TRUE(sheet->isClosing() || !host().findChild<PagedModalSheet *>());

    host().resize(500, 600);
    settle();
    EXPECT_EQ(AdaptiveNavigation::navigateTo(view, [] { return page("settings"); }, SettingsRoute()), nullptr);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "SettingsRoute"}));
    AdaptiveNavigation::navigateBack(view);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(AdaptiveNavigationTest, FromASheetOnANarrowWindowTheRouteFollows200MsAfterTheClose)
{
    QWidget *view = screenAt(500);
    auto *sheet = PagedModalSheet::show(view, [](QWidget *) { return QList<tovrik_ui::PagedSheetPage>{page("menu")}; });
    advance(400);
    QWidget *inside = sheet->currentPageView();
    bool closed = false;
    AdaptiveNavigation::navigateToFromSheet(inside, [] { return page("logs"); }, LoggingRoute(), [&] {
        closed = true;
        sheet->dismiss();
    });
    EXPECT_TRUE(closed);
    advance(150);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    advance(60);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "LoggingRoute"}));
}

TEST_F(AdaptiveNavigationTest, NothingIsPushedWhenTheAskingViewIsGoneBeforeTheDelay)
{
    QWidget *view = screenAt(500);
    auto *asking = new QWidget(view);
    AdaptiveNavigation::navigateToFromSheet(asking, [] { return page("logs"); }, LoggingRoute(), [] {});
    delete asking;
    advance(300);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(AdaptiveNavigationTest, OnTheDesktopTheSheetTakesTheNextPage)
{
    QWidget *view = screenAt(1100);
    PagedModalSheet *sheet = AdaptiveNavigation::navigateTo(view, [] { return page("settings"); }, SettingsRoute());
    advance(400);
    AdaptiveNavigation::navigateToFromSheet(sheet->currentPageView(), [] { return page("logs"); }, LoggingRoute(), [] { FAIL(); });
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 2);
    AdaptiveNavigation::navigateBack(sheet->currentPageView());
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 1);
    EXPECT_FALSE(sheet->isClosing());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

} // namespace
