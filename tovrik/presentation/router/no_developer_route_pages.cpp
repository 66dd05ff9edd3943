#include "tovrik/presentation/router/developer_route_pages.h"

namespace tovrik {

// Compiled in builds for users only, which leave the component gallery out.
QWidget *buildDeveloperRoutePage(const AppRoute &, bool) { return nullptr; }

} // namespace tovrik
