/*
 * Tests an AppRouter on its own, without the application's start-up. The fixture builds a provider
 * container from chosen settings, two guards over that container and a router whose page factory
 * returns bare widgets. The tests push, pop, navigate and replace, then compare the names on the
 * stack, so a guard's redirect shows as another name than the one asked for. What the guards
 * decide is varied through two settings, the onboarding flag and the session. build() has to run
 * before the router is used; after it, start() or replaceAll() puts the first route on the stack.
 */
#include "support/event_loop.h"

#include "fixed_settings.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/auth_guard.h"
#include "tovrik/presentation/router/onboarding_guard.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

// A router over a container whose settings the test sets; each page is a plain widget.
class RouterTest : public ::testing::Test {
protected:
    // A second call within one test replaces both the container and the router, so nothing pushed
    // earlier carries over and the test begins again with an empty stack.
    void build(LocalSettings settings, bool developerBuild = true)
    {
        // The settings are fixed when the container is made. A test that needs other settings
        // calls build() again instead of changing them.
        container = std::make_unique<foundation::ProviderContainer>(
            std::vector<foundation::ProviderOverride>{shelltest::fixedSettings(settings)});
        // Both guards refer to the same container and so see the same settings. The factory
        // ignores the route and sets no object name; the route name that the tests find on a page
        // is therefore put there by the router.
        router = std::make_unique<AppRouter>(std::make_shared<AuthGuard>(*container), std::make_shared<OnboardingGuard>(*container),
                                             [](const AppRoute &, bool) { return new QWidget; }, createLogger(), developerBuild);
    }
    // Settings of a user who is past the onboarding. Signed in means that a session is present at
    // all: a default-constructed one is enough for the guard.
    static LocalSettings seen(bool signedIn = false)
    {
        LocalSettings s;
        s.hasSeenOnboarding = true;
        if (signedIn)
            s.session = Session{};
        return s;
    }

    // Declared before the router so that it is destroyed after it: the guards inside the router
    // were given a reference to this container.
    std::unique_ptr<foundation::ProviderContainer> container;
    std::unique_ptr<AppRouter> router;
};

// Each route is flattened to "name path guards" with the guards joined by commas. A route without
// guards ends in a space, as in "LoginRoute /login-route ".
TEST_F(RouterTest, DeclaresEveryRouteWithItsPathAndGuards)
{
    build(seen());
    QStringList table;
    for (const RouteDefinition &route : router->routes())
        table << route.name + u' ' + route.path + u' ' + route.guards.join(u',');
    // Comparing lists makes the order count too: moving a route in the table or swapping its
    // guards fails just as a changed path does. ItemsRoute sits at "/" and is the one route with
    // both guards.
    EXPECT_EQ(table, (QStringList{
                         "LoginRoute /login-route ",
                         "SignupRoute /signup-route ",
                         "OtpVerificationRoute /otp-verification-route ",
                         "ForgotPasswordRoute /forgot-password-route ",
                         "ResetPasswordRoute /reset-password-route ",
                         "OnboardingRoute /onboarding-route AuthGuard",
                         "ItemsRoute / AuthGuard,OnboardingGuard",
                         "ComponentsRoute /components-route AuthGuard",
                         "CreateItemsRoute /create-items-route AuthGuard",
                         "SelectIconRoute /select-icon-route AuthGuard",
                         "ScanningRoute /scanning-route AuthGuard",
                         "EditScanningRoute /edit-scanning-route AuthGuard",
                         "VerifyScanningRoute /verify-scanning-route AuthGuard",
                         "VerificationSummaryRoute /verification-summary-route AuthGuard",
                         "PdfPreviewRoute /pdf-preview-route AuthGuard",
                         "LoggingRoute /logging-route AuthGuard",
                         "SettingsRoute /settings-route AuthGuard",
                         "OrganizationsRoute /organizations-route AuthGuard",
                         "OrganizationDetailRoute /organization-detail-route AuthGuard",
                         "CreateOrganizationRoute /create-organization-route AuthGuard",
                         "BulkInsertRoute /bulk-insert-route AuthGuard",
                     }));
    // The component gallery is a developer tool: other builds have no route to it.
    build(seen(), false);
    // The 21 routes listed above less ComponentsRoute.
    EXPECT_EQ(router->routes().size(), 20);
    EXPECT_FALSE(router->definition("ComponentsRoute"));
    // The route value can still be constructed in such a build; it is the push that fails, because
    // the table has no definition under that name.
    EXPECT_FALSE(router->push(ComponentsRoute()));
}

TEST_F(RouterTest, RouteValuesCarryTheirArgumentRecords)
{
    // The two routes share the e-mail and differ in isPasswordReset alone, which is false when
    // left out, so the inequality below has to come from that flag.
    const OtpVerificationRoute reset("a@b.cz", true), plain("a@b.cz");
    EXPECT_NE(*reset.args<OtpVerificationRouteArgs>(), *plain.args<OtpVerificationRouteArgs>());
    EXPECT_EQ(plain.args<OtpVerificationRouteArgs>()->toString(), "OtpVerificationRouteArgs{key: null, email: a@b.cz, isPasswordReset: false}");
    // Callbacks play no part in equality.
    const ScanningRoute one([](const QStringList &) {}), two([](const QStringList &) {});
    EXPECT_EQ(*one.args<ScanningRouteArgs>(), *two.args<ScanningRouteArgs>());
    EXPECT_FALSE(one.args<ScanningRouteArgs>()->allowMultiple);
    EXPECT_EQ(one.args<ScanningRouteArgs>()->mockBackgroundAsset, "assets/mock/scanning_background.jpg");
    EXPECT_EQ(PdfPreviewRoute("/tmp/a.pdf").args<PdfPreviewRouteArgs>()->toString(), "PdfPreviewRouteArgs{key: null, pdfFile: /tmp/a.pdf}");
    EXPECT_EQ(OrganizationDetailRoute("o1").args<OrganizationDetailRouteArgs>()->toString(),
              "OrganizationDetailRouteArgs{key: null, organizationId: o1}");
    // A callback that was not given is printed as null.
    EXPECT_EQ(LoginRoute().args<LoginRouteArgs>()->toString(), "LoginRouteArgs{key: null, onResult: null}");
    // The one-time code stays out of the text form (it reaches the navigation log).
    EXPECT_EQ(ResetPasswordRoute("a@b.cz", "123456").args<ResetPasswordRouteArgs>()->toString(),
              "ResetPasswordRouteArgs{key: null, email: a@b.cz, otp: ***}");
    const OrganizationDetailRouteArgs keyed{.key = "k", .organizationId = "o1"}, unkeyed{.organizationId = "o1"};
    EXPECT_EQ(keyed, unkeyed);
    EXPECT_NE(qHash(keyed), qHash(unkeyed));
    // Asking a route for a record type it does not carry gives a null pointer, so the pointer has
    // to be checked wherever the route's type is not certain.
    EXPECT_EQ(ItemsRoute().args<LoginRouteArgs>(), nullptr);
    EXPECT_TRUE(ItemsRoute().queryParams().isEmpty() && ItemsRoute().fragment().isEmpty());
}

TEST_F(RouterTest, StartsAtTheItemsOrTheOnboardingWhileItWasNotSeen)
{
    build(seen());
    router->start();
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    EXPECT_FALSE(router->pop()); // the last route stays

    // With default settings the onboarding counts as not seen. The redirect takes the place of
    // ItemsRoute: the stack holds the onboarding alone, with no items page beneath it.
    build(LocalSettings{});
    router->start();
    EXPECT_EQ(router->stackNames(), QStringList{"OnboardingRoute"});
    EXPECT_EQ(router->currentPage()->objectName(), "OnboardingRoute");
    // Pushed directly, the onboarding shows also after it was seen.
    build(seen());
    router->start();
    // OnboardingRoute carries AuthGuard but not OnboardingGuard, so the stored flag has no say
    // here, and AuthGuard lets it through without a session.
    EXPECT_TRUE(router->push(OnboardingRoute()));
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "OnboardingRoute"}));
}

TEST_F(RouterTest, ThePendingNavigationBehindTheOnboardingIsDroppedWhenTheOnboardingGoes)
{
    build(LocalSettings{});
    // replaceAll() is used in place of start(), which would show the onboarding at once.
    // SettingsRoute has no OnboardingGuard, so it gets in with the flag unset and leaves a page to
    // fall back to.
    router->replaceAll({SettingsRoute()});
    // False, because the items were not shown, although the stack still grew by the onboarding.
    // ItemsRoute itself is kept as the pending navigation.
    EXPECT_FALSE(router->push(ItemsRoute()));
    EXPECT_EQ(router->stackNames(), (QStringList{"SettingsRoute", "OnboardingRoute"}));
    EXPECT_TRUE(router->hasPendingNavigation());
    EXPECT_TRUE(router->pop());
    // Popping the onboarding without finishing it cancels what waited behind it: the stack falls
    // back to the settings and does not go on to the items.
    EXPECT_FALSE(router->hasPendingNavigation());
    EXPECT_EQ(router->stackNames(), QStringList{"SettingsRoute"});
}

// The route table puts AuthGuard on the settings, logging and scanning routes as well, yet they
// show without a session. The guard therefore decides by the route it is asked about, and its
// presence in the table does not mean that a login is needed.
TEST_F(RouterTest, OnlyTheOrganisationRoutesNeedASession)
{
    // `shown` is the name expected on top of the stack after the push: the route itself or the
    // LoginRoute it was redirected to.
    struct Case {
        AppRoute route;
        bool signedIn;
        QString shown;
    };
    const QList<Case> cases{
        {OrganizationsRoute(), false, "LoginRoute"},
        {OrganizationDetailRoute("o1"), false, "LoginRoute"},
        {CreateOrganizationRoute(), false, "LoginRoute"},
        {OrganizationsRoute(), true, "OrganizationsRoute"},
        {OrganizationDetailRoute("o1"), true, "OrganizationDetailRoute"},
        {CreateOrganizationRoute(), true, "CreateOrganizationRoute"},
        {SettingsRoute(), false, "SettingsRoute"},
        {LoggingRoute(), false, "LoggingRoute"},
        {ScanningRoute({}), false, "ScanningRoute"},
        {LoginRoute(), false, "LoginRoute"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.route.name() + (c.signedIn ? " signed in" : " signed out")).toStdString());
        // Each case gets a new router, so a LoginRoute left by one case cannot pass for the
        // redirect of the next.
        build(seen(c.signedIn));
        router->start();
        router->push(c.route);
        EXPECT_EQ(router->stackNames().last(), c.shown);
    }
}

// Settings and Logging are pushed over the items. navigate(ItemsRoute) finds its route in the
// stack and drops the two above it, while navigate(SettingsRoute) no longer finds one and adds it.
TEST_F(RouterTest, NavigateReturnsToARouteInTheStackAndReplaceAllLeavesOnlyTheNewOnes)
{
    build(seen());
    router->start();
    router->push(SettingsRoute());
    router->push(LoggingRoute());
    router->navigate(ItemsRoute());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    router->navigate(SettingsRoute());
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "SettingsRoute"}));
    router->replaceAll({ItemsRoute()});
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    // The navigator's own count has to agree with the names, or a page would stay behind after its
    // route had left the stack.
    EXPECT_EQ(router->navigator()->count(), 1);
}


// Every change of the shown page reaches the navigation observers once, from the page that
// leaves to the one that shows; a guard's redirect is part of the navigation that caused it.
TEST_F(RouterTest, TellsItsObserversOfEveryChangeOfTheShownPage)
{
    // Writes both callbacks into one list, so the comparison checks how the begin and complete
    // calls alternate as well as how many there are.
    struct Recorder final : tovrik_ui::NavigationObserver {
        // `from` is null when no page was shown before, as in the first navigation.
        void beginNavigation(QWidget *from) override { calls << "from " + (from ? from->objectName() : QStringLiteral("none")); }
        void completeNavigation(QWidget *to) override { calls << "to " + (to ? to->objectName() : QStringLiteral("none")); }
        QStringList calls;
    };
    build(LocalSettings{});
    auto recorder = std::make_shared<Recorder>();
    // Set before start(), or the first pair of calls would be missed.
    router->setNavigationObservers({recorder});
    router->start(); // redirected to the onboarding
    router->push(SettingsRoute());
    router->pop();
    router->replaceAll({ItemsRoute()}); // the onboarding is still not seen
    // Four navigations give four pairs. ItemsRoute is in none of them, since both attempts to
    // reach it end at the onboarding; the last pair therefore names the onboarding on both sides.
    EXPECT_EQ(recorder->calls, (QStringList{"from none", "to OnboardingRoute", "from OnboardingRoute", "to SettingsRoute", "from SettingsRoute",
                                            "to OnboardingRoute", "from OnboardingRoute", "to OnboardingRoute"}));
}

} // namespace
