#pragma once

#include "tovrik/domain/changelog/changelog_enums.h"

#include "foundation/time_range.h"

#include <QWidget>

#include <optional>

namespace tovrik_ui {
class ConsumerView;
}

namespace tovrik {

// The members ranked by how many changes of one kind they made in a chosen range; a row opens the
// organisation history of that user, kind and range. The kind (creations at first) and the range
// (the current month at first) last as long as the section.
class DashboardUserActivityChart : public QWidget {
    Q_OBJECT
public:
    explicit DashboardUserActivityChart(QWidget *parent = nullptr);

    ChangelogModificationType selectedType() const { return m_type; }
    // The range chosen; none until the section first shows (it starts at the clock's month).
    const std::optional<foundation::TimeRange> &timeRange() const { return m_range; }
    void setSelectedType(ChangelogModificationType type);
    void setTimeRange(const foundation::TimeRange &range);

private:
    ChangelogModificationType m_type = ChangelogModificationType::create;
    std::optional<foundation::TimeRange> m_range;
    tovrik_ui::ConsumerView *m_view;
};

} // namespace tovrik
