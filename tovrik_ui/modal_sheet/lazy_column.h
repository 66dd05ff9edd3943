#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractScrollArea;

namespace tovrik_ui {

// A column of many rows of which only those near the visible part exist: a scroll segment for
// lists that can hold thousands of entries. Rows are made by `build` when they come within
// `cacheExtent` of the view of the enclosing scrolling view (or of the column itself outside one)
// and deleted when they leave it again. Rows that were never built count with `estimate`'s height;
// built rows with the height they ask for at the column's width, so the column's height settles as
// it is scrolled through. `gap` separates consecutive rows.
class LazyColumn : public QWidget {
    Q_OBJECT
public:
    using Build = std::function<QWidget *(int index)>;
    using Estimate = std::function<int(int index, int width)>;
    static constexpr int cacheExtent = 250;

    LazyColumn(int count, Build build, Estimate estimate, int gap = 0, QWidget *parent = nullptr);

    int count() const { return m_count; }
    // The row of `index` when it is built now, else null.
    QWidget *rowAt(int index) const;
    // The indexes of the rows that exist now, in order.
    QList<int> builtIndexes() const;
    // Where the row of `index` stands in the column (estimated while it is not built).
    QRect rowRect(int index) const;
    // Builds the rows near the view again (what they show has changed).
    void refresh();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int rowHeight(int index, int width) const;
    // The heights of all rows at `width` (cached per width).
    const std::vector<int> &heights(int width) const;
    void findScrollArea();
    QRect visibleRect() const;
    void scheduleSync();
    void sync();

    int m_count;
    Build m_build;
    Estimate m_estimate;
    int m_gap;
    QHash<int, QWidget *> m_rows;
    mutable std::vector<int> m_heights;
    mutable int m_heightsWidth = -1;
    QPointer<QAbstractScrollArea> m_area;
    bool m_syncScheduled = false;
    bool m_syncing = false;
};

} // namespace tovrik_ui
