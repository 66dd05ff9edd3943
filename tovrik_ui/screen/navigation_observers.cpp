/*
 * Keeps observer lists in a map keyed by widget and finds them by walking up the parents. Entries
 * are removed by an empty install or when their widget is destroyed.
 */
#include "tovrik_ui/screen/navigation_observers.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace tovrik_ui {

namespace {

QHash<const QWidget *, QList<NavigationObserverPtr>> &placed()
{
    static QHash<const QWidget *, QList<NavigationObserverPtr>> map;
    return map;
}

} // namespace

void NavigationObservers::install(QWidget *root, QList<NavigationObserverPtr> observers)
{
    auto &map = placed();
    // Read before the insert, so that replacing a list does not connect to the root's destroyed
    // signal a second time.
    const bool known = map.contains(root);
    if (observers.isEmpty()) {
        map.remove(root);
        return;
    }
    map.insert(root, std::move(observers));
    if (!known)
        QObject::connect(root, &QObject::destroyed, [root] { placed().remove(root); });
}

QList<NavigationObserverPtr> NavigationObservers::of(const QWidget *widget)
{
    const auto &map = placed();
    if (map.isEmpty())
        return {};
    // The nearest list wins; lists further up are not merged into it.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto it = map.constFind(w);
        if (it != map.cend())
            return *it;
    }
    return {};
}

} // namespace tovrik_ui
