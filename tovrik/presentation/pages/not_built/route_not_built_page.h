#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

// The one plain page of the routes whose screens are not built yet: the screen's name in the top
// bar, and a line saying that it is not built yet.
class RouteNotBuiltPage : public PageScaffold {
    Q_OBJECT
public:
    // With `canPop` the top bar has a back button.
    RouteNotBuiltPage(const QString &routeName, bool canPop, QWidget *parent = nullptr);

    // The screen's name of a route: "CreateItemsRoute" gives "Create Items".
    static QString screenName(const QString &routeName);
};

} // namespace tovrik
