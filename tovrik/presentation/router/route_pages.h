#pragma once

class QWidget;

namespace tovrik {

class AppRoute;

// The page of each route, as the window shows it (`canPop`: with a back button).
QWidget *buildRoutePage(const AppRoute &route, bool canPop);

} // namespace tovrik
