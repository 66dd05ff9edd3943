#pragma once

#include "foundation/time_range.h"

#include <QWidget>

namespace tovrik_ui {
class ConsumerView;
}

namespace tovrik {

// The register's size at the end of each of the last seven days, weeks, months or years; "Show"
// on a bar opens the items it counts. The period lasts as long as the section.
class DashboardCumulativeChart : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCumulativeChart(QWidget *parent = nullptr);

    foundation::Period period() const { return m_period; }
    void setPeriod(foundation::Period period);

    // A bar's date in full: "5. Jan '26" (day, week), "Jan '26" (month), "2026" (year).
    static QString fullDate(const foundation::DateTime &date, foundation::Period period, const QString &localeTag);

private:
    foundation::Period m_period = foundation::Period::week;
    tovrik_ui::ConsumerView *m_view;
};

} // namespace tovrik
