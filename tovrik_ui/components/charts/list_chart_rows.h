#pragma once

#include <QAbstractScrollArea>
#include <QMap>

#include <functional>

namespace tovrik_ui {

class CListChartItem;

// The scrolling rows of a list chart with a maximum height: only the rows in (or at the edge of)
// the view exist, so a chart of thousands of labels stays light. Rows are equally high, `spacing`
// apart; scrolled by wheel or touch (no scroll bar).
class ListChartRows : public QAbstractScrollArea {
public:
    using Factory = std::function<CListChartItem *(int index)>;

    ListChartRows(int count, int spacing, Factory make, QWidget *parent = nullptr);

    // The rows that exist now, in order.
    QList<CListChartItem *> items() const { return m_items.values(); }
    int contentHeight() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int rowHeight() const;
    void relayout();

    int m_count;
    int m_spacing;
    Factory m_make;
    QMap<int, CListChartItem *> m_items;
    mutable int m_rowHeight = -1;
};

} // namespace tovrik_ui
