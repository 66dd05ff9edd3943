#pragma once

#include "foundation/time_range.h"

#include <QWidget>

namespace tovrik_ui {
class ConsumerView;
}

namespace tovrik {

// The created, modified, deleted, verified and printed counts of the last seven days, weeks,
// months or years as groups of five bars; "Show" on a chosen bar opens the organisation history
// of that kind of change in that period. The period lasts as long as the section.
class DashboardActivityChart : public QWidget {
    Q_OBJECT
public:
    explicit DashboardActivityChart(QWidget *parent = nullptr);

    foundation::Period period() const { return m_period; }
    void setPeriod(foundation::Period period);

private:
    foundation::Period m_period = foundation::Period::week;
    tovrik_ui::ConsumerView *m_view;
};

} // namespace tovrik
