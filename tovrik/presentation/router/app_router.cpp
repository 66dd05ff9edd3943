/*
 * Runs navigation over a stack of entries, each a route with its page in the stacked widget. A
 * request passes through observed, which brackets the change for the observers, then through the
 * route's guards, and show builds the page and puts it on top. A guard's redirect is pushed from
 * inside that same change, and the blocked route is remembered together with the redirect's page.
 * Removing that page ends the wait, so operations that remove entries call dropPendingIfGone.
 * Listeners hear of the result through stackChanged.
 */
#include "tovrik/presentation/router/app_router.h"

namespace tovrik {

namespace {

const QString kAuth = QStringLiteral("AuthGuard");
const QString kOnboarding = QStringLiteral("OnboardingGuard");

} // namespace

AppRouter::AppRouter(std::shared_ptr<RouteGuard> authGuard, std::shared_ptr<RouteGuard> onboardingGuard, PageBuilder pages,
                     foundation::LoggerPtr logger, bool developerBuild)
    : m_authGuard(std::move(authGuard)), m_onboardingGuard(std::move(onboardingGuard)), m_pages(std::move(pages)),
      m_logger(std::move(logger)), m_developerBuild(developerBuild), m_navigator(new QStackedWidget)
{
    m_navigator->setObjectName(QStringLiteral("navigator"));
}

AppRouter::~AppRouter()
{
    // The pointer is null when a parent widget has already deleted the navigator, and deleting
    // null does nothing.
    delete m_navigator.data();
}

QList<RouteDefinition> AppRouter::routes() const
{
    const auto route = [](const char *name, QStringList guards) {
        const QString n = QString::fromLatin1(name);
        return RouteDefinition{n, AppRoute(n).path(), std::move(guards)};
    };
    QList<RouteDefinition> table{
        route("LoginRoute", {}),
        route("SignupRoute", {}),
        route("OtpVerificationRoute", {}),
        route("ForgotPasswordRoute", {}),
        route("ResetPasswordRoute", {}),
        route("OnboardingRoute", {kAuth}),
        route("ItemsRoute", {kAuth, kOnboarding}),
    };
    // In other builds the route is absent from the table, so guardsLetThrough refuses it as
    // unknown.
    if (m_developerBuild)
        table.append(route("ComponentsRoute", {kAuth}));
    for (const char *name : {"CreateItemsRoute", "SelectIconRoute", "ScanningRoute", "EditScanningRoute", "VerifyScanningRoute",
                             "VerificationSummaryRoute", "PdfPreviewRoute", "LoggingRoute", "SettingsRoute", "OrganizationsRoute",
                             "OrganizationDetailRoute", "CreateOrganizationRoute", "BulkInsertRoute"})
        table.append(route(name, {kAuth}));
    return table;
}

std::optional<RouteDefinition> AppRouter::definition(const QString &routeName) const
{
    for (const RouteDefinition &route : routes())
        if (route.name == routeName)
            return route;
    return std::nullopt;
}

void AppRouter::start()
{
    push(ItemsRoute());
}

template <typename Change>
void AppRouter::observed(Change change)
{
    // A nested change runs bare, so observers see one begin and one complete for a push with its
    // redirect.
    if (m_navigating || m_observers.isEmpty()) {
        change();
        return;
    }
    m_navigating = true;
    // A copy, so that the observers told of the beginning are also told of the end, even if the
    // change sets new ones.
    const QList<tovrik_ui::NavigationObserverPtr> observers = m_observers;
    for (const auto &observer : observers)
        observer->beginNavigation(currentPage());
    change();
    // Cleared before the observers are told, so a navigation started from completeNavigation is
    // observed as one of its own.
    m_navigating = false;
    for (const auto &observer : observers)
        observer->completeNavigation(currentPage());
}

bool AppRouter::guardsLetThrough(const AppRoute &route)
{
    const std::optional<RouteDefinition> def = definition(route.name());
    if (!def) {
        m_logger->warning(QStringLiteral("Navigation to unknown route ignored: ") + route.name());
        return false;
    }
    // The first redirect ends the loop. If the auth guard sends ItemsRoute to LoginRoute, which
    // has no guards, the login page is shown, ItemsRoute becomes pending behind it and the answer
    // is false. A redirect that is itself refused leaves `route` unremembered.
    for (const QString &guardName : def->guards) {
        RouteGuard *guard = guardName == kAuth ? m_authGuard.get() : m_onboardingGuard.get();
        if (!guard)
            continue;
        GuardDecision decision = guard->onNavigation(route);
        if (decision.proceeds())
            continue;
        m_logger->info(QStringLiteral("Navigation to %1 redirected by %2 to %3").arg(route.name(), guardName, decision.redirect->name()));
        // The redirect runs its own guards; the guarded navigation waits behind it.
        if (push(*decision.redirect) && !m_stack.isEmpty())
            m_pending = Pending{route, m_stack.last().page};
        return false;
    }
    return true;
}

void AppRouter::show(const AppRoute &route)
{
    // canPop is worked out before the new entry is added: false for the first route, true for one
    // above it. Without a page from the builder an empty widget keeps stack and navigator in step.
    QWidget *page = m_pages ? m_pages(route, !m_stack.isEmpty()) : nullptr;
    if (!page)
        page = new QWidget;
    page->setObjectName(route.name());
    m_navigator->addWidget(page);
    m_stack.append(Entry{route, page});
    showTop();
}

bool AppRouter::push(const AppRoute &route)
{
    bool shown = false;
    observed([&] { shown = guardsLetThrough(route) && (show(route), true); });
    if (!shown)
        return false;
    m_logger->info(QStringLiteral("Route pushed: %1 (%2)").arg(route.name(), route.path()));
    emit stackChanged();
    return true;
}

bool AppRouter::replace(const AppRoute &route)
{
    bool shown = false;
    observed([&] {
        if (!guardsLetThrough(route))
            return;
        // The old top goes only after the guards agree; on a redirect it stays below the
        // redirect's page. It goes before show, so that canPop counts only what remains.
        if (!m_stack.isEmpty())
            removeTop();
        show(route);
        shown = true;
    });
    if (!shown)
        return false;
    m_logger->info(QStringLiteral("Route replaced with: %1 (%2)").arg(route.name(), route.path()));
    dropPendingIfGone();
    emit stackChanged();
    return true;
}

bool AppRouter::replaceAll(const QList<AppRoute> &routes)
{
    if (routes.isEmpty())
        return false;
    bool shown = true;
    observed([&] {
        // The stack is emptied before the guards run, so a redirect they push is part of the new
        // stack. `shown` ends up as the answer for the last route.
        while (!m_stack.isEmpty())
            removeTop();
        dropPendingIfGone();
        for (const AppRoute &route : routes)
            shown = guardsLetThrough(route) && (show(route), true);
    });
    m_logger->info(QStringLiteral("Stack replaced with: ") + stackNames().join(QStringLiteral(", ")));
    emit stackChanged();
    return shown;
}

void AppRouter::navigate(const AppRoute &route)
{
    // Searches from the top by name alone. With Items, Settings and Organizations open, navigating
    // to ItemsRoute finds i = 0 and removes two entries; the entry found keeps its own arguments.
    for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
        if (m_stack[i].route.name() != route.name())
            continue;
        observed([&] {
            while (m_stack.size() > i + 1)
                removeTop();
            showTop();
        });
        dropPendingIfGone();
        m_logger->info(QStringLiteral("Route returned to: ") + route.name());
        emit stackChanged();
        return;
    }
    push(route);
}

bool AppRouter::pop()
{
    if (m_stack.size() <= 1)
        return false;
    // Copied now, as the entry is gone by the time the log line is written.
    const QString name = m_stack.last().route.name();
    observed([&] {
        removeTop();
        showTop();
    });
    dropPendingIfGone();
    m_logger->info(QStringLiteral("Route popped: ") + name);
    emit stackChanged();
    return true;
}

void AppRouter::removeTop()
{
    Entry entry = m_stack.takeLast();
    if (entry.page) {
        m_navigator->removeWidget(entry.page);
        entry.page->hide();
        // removeWidget leaves the page a child of the navigator, so it must be deleted here. The
        // deletion is deferred because the page may be running the code that asked for this, and
        // observers still have to complete. Its QPointer stays set until then, hence the explicit
        // reset below.
        entry.page->deleteLater();
        // The pending navigation goes with the redirect that held it.
        if (m_pending && m_pending->redirectPage == entry.page)
            m_pending->redirectPage = nullptr;
    }
}

void AppRouter::showTop()
{
    if (!m_stack.isEmpty() && m_stack.last().page)
        m_navigator->setCurrentWidget(m_stack.last().page);
}

void AppRouter::dropPendingIfGone()
{
    if (m_pending && !m_pending->redirectPage) {
        m_logger->info(QStringLiteral("Pending navigation to %1 abandoned").arg(m_pending->target.name()));
        m_pending.reset();
    }
}

QList<AppRoute> AppRouter::stack() const
{
    QList<AppRoute> routes;
    for (const Entry &entry : m_stack)
        routes.append(entry.route);
    return routes;
}

QStringList AppRouter::stackNames() const
{
    QStringList names;
    for (const Entry &entry : m_stack)
        names.append(entry.route.name());
    return names;
}

QWidget *AppRouter::currentPage() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().page.data();
}

void pushUntilLeft(const AppRouterPtr &router, const AppRoute &route, std::function<void()> left)
{
    // A redirected push also answers false, so `left` then runs at once.
    if (!router || !router->push(route)) {
        left();
        return;
    }
    const QPointer<QWidget> page = router->currentPage();
    const QPointer<QStackedWidget> navigator = router->navigator();
    // The handle exists only after connect returns, yet the lambda needs it to disconnect itself,
    // so both share it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(router.get(), &AppRouter::stackChanged, router.get(), [page, navigator, connection, left] {
        if (page && navigator && navigator->indexOf(page) >= 0)
            return;
        // Disconnected first: `left` may navigate, and the signal from that would call it again. A
        // page merely covered by another is still in the navigator and does not get this far.
        QObject::disconnect(*connection);
        left();
    });
}

} // namespace tovrik
