#pragma once

#include <QList>

#include <memory>

class QWidget;

namespace tovrik_ui {

// Told of every change of the page a window shows: a route of the router, or a modal sheet opened
// over it. beginNavigation runs while the leaving page still shows, completeNavigation once the
// new page is in place.
class NavigationObserver {
public:
    virtual ~NavigationObserver() = default;
    virtual void beginNavigation(QWidget *fromPage) = 0;
    virtual void completeNavigation(QWidget *toPage) = 0;
};

using NavigationObserverPtr = std::shared_ptr<NavigationObserver>;

// The navigation observers of a widget tree, found through the ancestors as the provider scope is.
// The root view places its router's observers on itself, so that the modal sheets opened from
// inside it tell them too. Main thread only.
class NavigationObservers {
public:
    // Places `observers` on `root` (replacing those placed before; none: removes them). They go
    // when `root` does.
    static void install(QWidget *root, QList<NavigationObserverPtr> observers);
    // The observers placed on `widget` or its nearest ancestor that has some.
    static QList<NavigationObserverPtr> of(const QWidget *widget);
};

} // namespace tovrik_ui
