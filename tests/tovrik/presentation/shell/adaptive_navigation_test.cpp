#include "support/screen/screen_test.h"

#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/desktop_sheet_host.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik/presentation/stored_settings.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace tovrik;
using tovrik_ui::ModalSheetType;
using tovrik_ui::PagedModalSheet;

namespace {

// A sheet page of the frame with one line of text.
class LabelPage : public SheetPageI {
public:
    LabelPage(const tovrik_ui::CustomColorScheme &scheme, bool canBack, std::function<void()> onClose, QString text)
        : SheetPageI(scheme, canBack, std::move(onClose)), m_text(std::move(text))
    {
    }
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &) const override
    {
        tovrik_ui::PagedSheetPage p;
        p.id = m_text;
        p.mainContent = [text = m_text] { return QList<QWidget *>{new QLabel(text)}; };
        return p;
    }

private:
    QString m_text;
};

struct Made {
    QString text;
    bool canBack;
    bool operator==(const Made &) const = default;
};

class AdaptiveNavigationTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The items screen under the router keeps its filter in the stored settings.
        settings = std::make_unique<testsupport::StoredSettings>(LocalSettings{.hasSeenOnboarding = true});
        overrideProviders(settings->overrides());
        // The router lives while watched (the root view watches it in the application).
        routerWatch = container().listen(routerProvider, [](const AppRouterPtr &) {});
        router = container().read(routerProvider);
        host().add(router->navigator());
        router->start();
    }
    // A builder of a page showing `text`; every page it made is counted in `made`.
    AdaptiveNavigation::PageBuilder page(const QString &text)
    {
        return [this, text](const SheetOpening &opening, bool canBack) -> std::unique_ptr<SheetPageI> {
            made.append({text, canBack});
            lastClose = opening.close;
            return std::make_unique<LabelPage>(opening.colorScheme, canBack, opening.close, text);
        };
    }
    static tovrik_ui::PagedSheetPage kitPage(const QString &text)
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

    std::unique_ptr<testsupport::StoredSettings> settings;
    foundation::ProviderSubscription routerWatch;
    AppRouterPtr router;
    QList<Made> made;
    std::function<void()> lastClose;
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
    PagedModalSheet *sheet = AdaptiveNavigation::navigateTo(view, page("settings"), SettingsRoute());
    ASSERT_NE(sheet, nullptr);
    advance(400);
    EXPECT_EQ(sheet->type(), ModalSheetType::sideSheet);
    EXPECT_EQ(made, (QList<Made>{{"settings", false}}));
    // The shell's focus wrapper holds the page's content.
    EXPECT_NE(qobject_cast<DisableFocusPageWrapper *>(sheet->currentPageView()->parentWidget()), nullptr);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    // Narrower while it is open: the side sheet turns into a dialog.
    host().resize(900, 600);
    advance(50);
    EXPECT_EQ(sheet->type(), ModalSheetType::dialog);
    // Back from its only page closes it; a closed sheet may already be deleted.
    const QPointer<PagedModalSheet> closing = sheet;
    AdaptiveNavigation::navigateBack(sheet->currentPageView());
    advance(400);
    EXPECT_TRUE(!closing || closing->isClosing() || !host().findChild<PagedModalSheet *>());

    host().resize(500, 600);
    settle();
    EXPECT_EQ(AdaptiveNavigation::navigateTo(view, page("settings"), SettingsRoute()), nullptr);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "SettingsRoute"}));
    AdaptiveNavigation::navigateBack(view);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(AdaptiveNavigationTest, FromASheetOnANarrowWindowTheRouteFollows200MsAfterTheClose)
{
    QWidget *view = screenAt(500);
    auto *sheet = PagedModalSheet::show(view, [](QWidget *) { return QList<tovrik_ui::PagedSheetPage>{kitPage("menu")}; });
    advance(400);
    QWidget *inside = sheet->currentPageView();
    bool closed = false;
    AdaptiveNavigation::navigateToFromSheet(inside, page("logs"), LoggingRoute(), [&] {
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
    AdaptiveNavigation::navigateToFromSheet(asking, page("logs"), LoggingRoute(), [] {});
    delete asking;
    advance(300);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(AdaptiveNavigationTest, OnTheDesktopTheSheetTakesTheNextPage)
{
    QWidget *view = screenAt(1100);
    PagedModalSheet *sheet = AdaptiveNavigation::navigateTo(view, page("settings"), SettingsRoute());
    advance(400);
    AdaptiveNavigation::navigateToFromSheet(sheet->currentPageView(), page("logs"), LoggingRoute(), [] { FAIL(); });
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 2);
    EXPECT_EQ(made, (QList<Made>{{"settings", false}, {"logs", true}}));
    AdaptiveNavigation::navigateBack(sheet->currentPageView());
    advance(400);
    EXPECT_EQ(sheet->pageCount(), 1);
    EXPECT_FALSE(sheet->isClosing());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    // A page's close closes its own sheet, once.
    QPointer<PagedModalSheet> held = sheet;
    lastClose();
    lastClose();
    advance(400);
    EXPECT_TRUE(!held || held->isClosing());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

} // namespace

namespace {

// A route body that shows its page as a sheet over its background: the sheet opens once, after the
// host's first frame, without a drag handle and in the width's presentation; the page's close and
// a tap on the barrier close it, and then the host's route is left.
TEST_F(AdaptiveNavigationTest, TheDesktopSheetHostShowsItsPageOverItsBackgroundAndLeavesWithIt)
{
    struct Case {
        const char *how;
        int width;
        ModalSheetType type;
    };
    for (const Case &c : {Case{"page close", 1100, ModalSheetType::sideSheet}, Case{"barrier", 900, ModalSheetType::dialog}}) {
        SCOPED_TRACE(c.how);
        router->push(SettingsRoute());
        settle();
        ASSERT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "SettingsRoute"}));
        int pagesMade = 0;
        std::function<void()> pageClose;
        auto *host = new DesktopSheetHost(
            [&](QWidget *context, foundation::ProviderContainer &made, std::function<void()> close) -> std::unique_ptr<SheetPageI> {
                ++pagesMade;
                EXPECT_EQ(&made, &tovrik_ui::ProviderScope::of(context)); // the page reads the host's providers
                pageClose = close;
                return std::make_unique<LabelPage>(tovrik_ui::AppTheme::of(context), false, close, QStringLiteral("hosted"));
            },
            [](QWidget *) { return new QLabel(QStringLiteral("background")); });
        mount(host, c.width, 600);
        EXPECT_EQ(host->findChild<QLabel *>()->text(), "background");
        advance(400);
        ASSERT_NE(host->sheet(), nullptr);
        EXPECT_EQ(host->sheet()->type(), c.type);
        EXPECT_EQ(pagesMade, 1);
        host->hide();
        host->show();
        advance(400);
        EXPECT_EQ(pagesMade, 1); // shown once

        if (QString(c.how) == "barrier")
            QTest::mouseClick(host->sheet(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            pageClose();
        advance(400);
        EXPECT_EQ(host->sheet(), nullptr);
        EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"}); // the host's route is left, once
    }
}

} // namespace
