#pragma once

#include <QWidget>

namespace tovrik {

// "Inventory Overview": four stat cards (items, total count, locations, types) from the dashboard
// statistics, each opening its selection sheet while a value is shown.
class DashboardSummaryCards : public QWidget {
    Q_OBJECT
public:
    explicit DashboardSummaryCards(QWidget *parent = nullptr);
};

} // namespace tovrik
