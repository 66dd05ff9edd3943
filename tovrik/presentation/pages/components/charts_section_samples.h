#pragma once

#include "tovrik_ui/components/charts/c_pie_chart_data.h"

#include <QList>

class QWidget;

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik::charts_samples {

// The "Items Distribution" pie's points for option 0 (by location) or 1 (by category).
QList<tovrik_ui::CPieChartData> distributionPoints(int option, const tovrik_ui::CustomColorScheme &s);

// The children of the "Charts" section in order, coloured from `s`; `distribution` is the
// "Items Distribution" sample (the section's one piece with state), placed third.
QList<QWidget *> children(const tovrik_ui::CustomColorScheme &s, QWidget *distribution);

} // namespace tovrik::charts_samples
