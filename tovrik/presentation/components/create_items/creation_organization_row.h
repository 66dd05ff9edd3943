#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The organisation the form creates in (synced mode only; in local-only mode it takes no room):
// a card with a spinner while it loads, "Error loading data" when that failed, else a tile with
// its name (or "No organization selected") that runs `onTap`.
QWidget *creationOrganizationRow(std::function<void()> onTap);

} // namespace tovrik
