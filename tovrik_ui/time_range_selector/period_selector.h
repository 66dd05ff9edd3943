#pragma once

#include "foundation/time_range.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"

#include <functional>

namespace tovrik_ui {

// The display text of a period ("Week", "Týden").
using PeriodLabelBuilder = std::function<UiText(foundation::Period)>;

// A segmented choice of a period: a contained, expanded multi-toggle of the offered periods'
// labels in order; choosing one reports its period. The caller keeps the selection.
class PeriodSelector : public CMultiToggleButton {
    Q_OBJECT
public:
    PeriodSelector(foundation::Period selectedPeriod, std::function<void(foundation::Period)> onChanged,
                   PeriodLabelBuilder labelBuilder,
                   QList<foundation::Period> periods = QList<foundation::Period>(foundation::kPeriods.begin(), foundation::kPeriods.end()),
                   QWidget *parent = nullptr);

    void setSelectedPeriod(foundation::Period period);
    const QList<foundation::Period> &periods() const { return m_periods; }

private:
    QList<foundation::Period> m_periods;
};

} // namespace tovrik_ui
