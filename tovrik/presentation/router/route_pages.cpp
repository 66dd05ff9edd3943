#include "tovrik/presentation/router/route_pages.h"

#include "tovrik/presentation/pages/account/login_page.h"
#include "tovrik/presentation/pages/account/otp_verification_page.h"
#include "tovrik/presentation/pages/account/password_reset_pages.h"
#include "tovrik/presentation/pages/account/signup_page.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_page.h"
#include "tovrik/presentation/pages/create_items/create_items_page.h"
#include "tovrik/presentation/pages/items/items_page.h"
#include "tovrik/presentation/pages/logging/logging_page.h"
#include "tovrik/presentation/pages/onboarding/onboarding_page.h"
#include "tovrik/presentation/pages/organization/create_organization_page.h"
#include "tovrik/presentation/pages/organization/organization_detail_pages.h"
#include "tovrik/presentation/pages/organization/organizations_page.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik/presentation/pages/page_scaffold.h"
#include "tovrik/presentation/pages/scanning/edit_scanning_page.h"
#include "tovrik/presentation/pages/scanning/scanning_page.h"
#include "tovrik/presentation/pages/scanning/verification_summary_page.h"
#include "tovrik/presentation/pages/scanning/verify_scanning_page.h"
#include "tovrik/presentation/pages/select_icon/select_icon_page.h"
#include "tovrik/presentation/pages/settings/settings_page.h"
#include "tovrik/presentation/printing/pdf_preview_page.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/developer_route_pages.h"
#include "tovrik/presentation/router/route_args.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace tovrik {

namespace {

// A page whose callbacks navigate. `build` gets a function answering the router of the tree the
// page is shown in (null while the page is in none); the page calls back only while it is shown.
template <typename Build>
QWidget *navigatingPage(Build build)
{
    auto page = std::make_shared<QPointer<QWidget>>();
    const auto router = [page]() -> AppRouterPtr {
        foundation::ProviderContainer *container = *page ? tovrik_ui::ProviderScope::containerOf(*page) : nullptr;
        return container ? container->read(routerProvider) : nullptr;
    };
    *page = build(router);
    return *page;
}

// The onboarding stores its flag and starts the tour itself; once done, only the items remain.
QWidget *onboardingPage()
{
    return navigatingPage([](const auto &router) {
        return new OnboardingPage([router] {
            if (const AppRouterPtr r = router())
                r->replaceAll({ItemsRoute()});
        });
    });
}

// The preview's cancel button returns to the page that opened it.
QWidget *pdfPreviewPage(const AppRoute &route)
{
    const PdfPreviewRouteArgs *args = route.args<PdfPreviewRouteArgs>();
    return navigatingPage([args = args ? *args : PdfPreviewRouteArgs{}](const auto &router) {
        return new PdfPreviewPage(args, [router] {
            if (const AppRouterPtr r = router())
                r->pop();
        });
    });
}

// The code collection page hands its codes to the route's callback; both "Choose" and going back
// leave it when a route lies below.
QWidget *scanningPage(const AppRoute &route, bool canPop)
{
    const ScanningRouteArgs *args = route.args<ScanningRouteArgs>();
    return navigatingPage([onIdsScanned = args ? args->onIdsScanned : nullptr, canPop](const auto &router) {
        const auto back = [router, canPop] {
            if (const AppRouterPtr r = router(); r && canPop)
                r->pop();
        };
        return new ScanningPage(onIdsScanned, false, back, back);
    });
}

// A camera page whose back and cancel leave it when a route lies below.
template <typename Page>
QWidget *cameraPage(bool canPop)
{
    return navigatingPage([canPop](const auto &router) {
        return new Page([router, canPop] {
            if (const AppRouterPtr r = router(); r && canPop)
                r->pop();
        });
    });
}

// The verify page opens the summary above itself once the round is complete.
QWidget *verifyScanningPage(bool canPop)
{
    return navigatingPage([canPop](const auto &router) {
        return new VerifyScanningPage(
            [router, canPop] {
                if (const AppRouterPtr r = router(); r && canPop)
                    r->pop();
            },
            [router] {
                if (const AppRouterPtr r = router())
                    r->push(VerificationSummaryRoute());
            });
    });
}

// The summary's "Close" returns to the first route of the stack.
QWidget *verificationSummaryPage(bool canPop)
{
    return navigatingPage([canPop](const auto &router) {
        return new VerificationSummaryPage(
            [router] {
                if (const AppRouterPtr r = router())
                    while (r->pop()) {
                    }
            },
            canPop);
    });
}

// A route name the table does not have (the router refuses to show one): a plain page with the
// name in its top bar.
QWidget *unknownRoutePage(const QString &name, bool canPop)
{
    auto *page = new PageScaffold;
    page->column()->addWidget(new tovrik_ui::CAppBar({.title = tovrik_ui::UiText(name), .leading = canPop ? pageBackButton(page) : nullptr}));
    page->column()->addStretch(1);
    return page;
}

} // namespace

QWidget *buildRoutePage(const AppRoute &route, bool canPop)
{
    const QString &name = route.name();
    if (name == QLatin1String("ItemsRoute"))
        return new ItemsPage;
    if (name == QLatin1String("LoggingRoute"))
        return new LoggingPage(canPop);
    if (name == QLatin1String("OnboardingRoute"))
        return onboardingPage();
    if (name == QLatin1String("BulkInsertRoute"))
        return new BulkInsertPage;
    if (name == QLatin1String("CreateItemsRoute"))
        return new CreateItemsPage(canPop);
    if (name == QLatin1String("SettingsRoute"))
        return new SettingsPage(canPop);
    if (name == QLatin1String("OrganizationDetailRoute")) {
        const OrganizationDetailRouteArgs *args = route.args<OrganizationDetailRouteArgs>();
        return new OrganizationDetailFullPage(args ? args->organizationId : QString(), canPop);
    }
    if (name == QLatin1String("ScanningRoute"))
        return scanningPage(route, canPop);
    if (name == QLatin1String("EditScanningRoute"))
        return cameraPage<EditScanningPage>(canPop);
    if (name == QLatin1String("VerifyScanningRoute"))
        return verifyScanningPage(canPop);
    if (name == QLatin1String("VerificationSummaryRoute"))
        return verificationSummaryPage(canPop);
    if (name == QLatin1String("PdfPreviewRoute"))
        return pdfPreviewPage(route);
    if (name == QLatin1String("LoginRoute"))
        return new LoginPage;
    if (name == QLatin1String("SignupRoute"))
        return new SignupPage;
    if (name == QLatin1String("ForgotPasswordRoute"))
        return new ForgotPasswordPage;
    if (name == QLatin1String("OtpVerificationRoute")) {
        const OtpVerificationRouteArgs *args = route.args<OtpVerificationRouteArgs>();
        return new OtpVerificationPage(args ? args->email : QString(), args && args->isPasswordReset);
    }
    if (name == QLatin1String("ResetPasswordRoute")) {
        const ResetPasswordRouteArgs *args = route.args<ResetPasswordRouteArgs>();
        return new ResetPasswordPage(args ? args->email : QString(), args ? args->otp : QString());
    }
    if (name == QLatin1String("OrganizationsRoute"))
        return new OrganizationsPage(canPop);
    if (name == QLatin1String("CreateOrganizationRoute"))
        return new CreateOrganizationPage(canPop);
    if (name == QLatin1String("SelectIconRoute"))
        return new SelectIconPage(canPop);
    if (QWidget *page = buildDeveloperRoutePage(route, canPop))
        return page;
    return unknownRoutePage(name, canPop);
}

} // namespace tovrik
