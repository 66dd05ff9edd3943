#pragma once

#include "tovrik/domain/states/feature_enums.h"

#include <functional>

class QWidget;

namespace tovrik {

struct AppRoute;

// What the scanning mode pages do once a choice is made, from a view inside their sheet.
namespace ScanningStartFlow {

// Closes the sheet (`close`) and makes the camera page `route` the only page above the items
// page, so that going back from it lands on the items.
void openCameraPage(QWidget *sheetView, const std::function<void()> &close, const AppRoute &route);

// Pushes onto the sheet the page that chooses the items of a new round in `mode` (the items
// selection, or the items filter); what is chosen there starts the round, and the verify page
// opens. Choosing no item by hand starts nothing and goes back to the page below.
void chooseItems(QWidget *sheetView, const std::function<void()> &close, VerificationSelectionMode mode);

} // namespace ScanningStartFlow

} // namespace tovrik
