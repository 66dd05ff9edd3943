#pragma once

#include <QWidget>

namespace tovrik {

class SimpleChangeList;

// "Recent Activity": the organisation's latest changes, "All" to the whole history, and from each
// row to the changed item or label (or, once deleted, to its history).
class DashboardRecentActivity : public QWidget {
    Q_OBJECT
public:
    explicit DashboardRecentActivity(QWidget *parent = nullptr);
    SimpleChangeList *list() const { return m_list; }

private:
    SimpleChangeList *m_list;
};

} // namespace tovrik
