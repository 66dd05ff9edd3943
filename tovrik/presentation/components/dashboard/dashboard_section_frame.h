#pragma once

#include "foundation/time_range.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QString>

#include <functional>

class QWidget;

namespace tovrik_ui {
class ConsumerView;
class UiText;
} // namespace tovrik_ui

namespace tovrik {

// A chart section's frame: its title row (icon, title, optional subtitle) over the card holding
// `content`.
QWidget *dashboardStatsSection(const tovrik_ui::UiText &title, const tovrik_ui::UiText &subtitle, tovrik_ui::IconData icon, QWidget *content);

// The content of a section with a period choice: the period selector (named `selectorName`), a
// gap of 16, then `chart`, or without one the 180-high placeholder (spinning while `loading`).
QWidget *periodChartContent(foundation::Period period, std::function<void(foundation::Period)> onChanged, const QString &selectorName,
                            QWidget *chart, bool loading);

// Builds a section's view again after a choice changed its state; before its first build the
// view sits in no provider scope and builds with the new state when first shown.
void rebuildBuiltView(tovrik_ui::ConsumerView *view);

template <typename T>
void setViewState(T &field, const T &value, tovrik_ui::ConsumerView *view)
{
    if (field == value)
        return;
    field = value;
    rebuildBuiltView(view);
}

} // namespace tovrik
