#pragma once

class QWidget;

namespace tovrik {

class AppRoute;

// The page of each route. Routes whose screens are not built yet show the one plain page naming
// the screen; each screen's issue puts its page here.
QWidget *buildRoutePage(const AppRoute &route, bool canPop);

} // namespace tovrik
