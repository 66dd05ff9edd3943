#pragma once

#include <QWidget>

namespace tovrik {

class SimpleChangeList;
struct SimpleChangeListCallbacks;

// "Recent Activity": the organisation's latest changes, "All" to the whole history, and from each
// row to the changed item or label (or, once deleted, to its history).
class DashboardRecentActivity : public QWidget {
    Q_OBJECT
public:
    explicit DashboardRecentActivity(QWidget *parent = nullptr);
    SimpleChangeList *list() const { return m_list; }
    // What the rows' taps open, over `context`.
    static SimpleChangeListCallbacks rowCallbacks(QWidget *context);

private:
    SimpleChangeList *m_list;
};

} // namespace tovrik
