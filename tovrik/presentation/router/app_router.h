#pragma once

#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/route_guard.h"

#include "foundation/logging/logger.h"
#include "tovrik_ui/screen/navigation_observers.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovrik {

// One route of the router's table.
struct RouteDefinition {
    QString name;
    QString path;
    // The guards in the order they run: "AuthGuard", "OnboardingGuard".
    QStringList guards;
};

// The application's one router: a stack of routes, each showing its page in a stacked widget (the
// navigator), with the guards of the route table run before a route is shown. Starts at "/"
// (ItemsRoute). Every navigation is written to the log. Main thread only.
class AppRouter : public QObject {
    Q_OBJECT
public:
    // Builds the page of a route (the page builders of every route live with the pages);
    // `canPop` tells whether a route lies below it to go back to.
    using PageBuilder = std::function<QWidget *(const AppRoute &route, bool canPop)>;

    AppRouter(std::shared_ptr<RouteGuard> authGuard, std::shared_ptr<RouteGuard> onboardingGuard, PageBuilder pages,
              foundation::LoggerPtr logger, bool developerBuild = isDeveloperBuild());
    ~AppRouter() override;

    // Whether this is a developer build (the component gallery has a route only there): the
    // ORDOVA_DEVELOPER_BUILD CMake option, on unless a build for users turns it off.
    static bool isDeveloperBuild();

    // The route table in declaration order, a new list on each call.
    QList<RouteDefinition> routes() const;
    std::optional<RouteDefinition> definition(const QString &routeName) const;

    // The widget that shows the top route's page.
    QStackedWidget *navigator() const { return m_navigator; }

    // Opens "/".
    void start();
    // Pushes `route` once its guards let it; answers whether it was shown.
    bool push(const AppRoute &route);
    // Replaces the top route.
    bool replace(const AppRoute &route);
    // Replaces the whole stack with `routes`, the last on top.
    bool replaceAll(const QList<AppRoute> &routes);
    // Returns to the topmost route of that name when one is in the stack, else pushes it.
    void navigate(const AppRoute &route);
    // Pops the top route; refused (false) when it is the only one.
    bool pop();

    // Told of every change of the shown page (the shared-element flights); the root view sets
    // them for each router.
    void setNavigationObservers(QList<tovrik_ui::NavigationObserverPtr> observers) { m_observers = std::move(observers); }

    QList<AppRoute> stack() const;
    QStringList stackNames() const;
    QWidget *currentPage() const;
    // Whether a guarded navigation waits behind a redirect.
    bool hasPendingNavigation() const { return m_pending.has_value(); }

signals:
    void stackChanged();

private:
    struct Entry {
        AppRoute route;
        QPointer<QWidget> page;
    };
    struct Pending {
        AppRoute target;
        QPointer<QWidget> redirectPage;
    };

    // Runs `change` of the shown page between the observers' begin and complete (a change made
    // inside another, a guard's redirect, is part of it).
    template <typename Change>
    void observed(Change change);
    // Runs the guards of `route`; when one redirects, pushes the redirect and keeps `route` pending.
    bool guardsLetThrough(const AppRoute &route);
    void show(const AppRoute &route);
    void removeTop();
    void showTop();
    void dropPendingIfGone();

    std::shared_ptr<RouteGuard> m_authGuard;
    std::shared_ptr<RouteGuard> m_onboardingGuard;
    PageBuilder m_pages;
    foundation::LoggerPtr m_logger;
    bool m_developerBuild;
    QPointer<QStackedWidget> m_navigator;
    QList<Entry> m_stack;
    std::optional<Pending> m_pending;
    QList<tovrik_ui::NavigationObserverPtr> m_observers;
    bool m_navigating = false;
};

using AppRouterPtr = std::shared_ptr<AppRouter>;

// Pushes `route` and calls `left` once, when the page it showed has left the stack (at once
// when the push is refused or there is no router).
void pushUntilLeft(const AppRouterPtr &router, const AppRoute &route, std::function<void()> left);

} // namespace tovrik
