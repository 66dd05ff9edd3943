#pragma once

class QWidget;

namespace tovrik {

class AppRoute;

// The pages of the routes only developer builds have (the component gallery); null for every
// other route. Builds for users compile the gallery out and answer null for all.
QWidget *buildDeveloperRoutePage(const AppRoute &route, bool canPop);

} // namespace tovrik
