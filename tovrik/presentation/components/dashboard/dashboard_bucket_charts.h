#pragma once

#include <QWidget>

namespace tovrik {

// A bucket statistic as a bar chart with its legend, one bar per bucket; "Show" on a bar's legend
// row opens the bucket's items. The five charts differ only in statistic, texts, colours and filter.
class DashboardBucketChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { expiration, verification, itemAge, stockLevel, printing };

    explicit DashboardBucketChart(Kind kind, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace tovrik
