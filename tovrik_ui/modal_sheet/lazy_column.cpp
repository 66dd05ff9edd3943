/*
 * Shows a long column while keeping widgets only for rows near the visible part. One height per
 * row is cached for a single width, measured for built rows and estimated for the rest, and these
 * heights give both the total and each row's place. Scrolling, moving and resizing queue a sync(),
 * while showing runs it at once; that pass builds, places and drops rows. The m_syncing flag keeps
 * the pass from being entered again by what it sets off.
 */
#include "tovrik_ui/modal_sheet/lazy_column.h"

#include "tovrik_ui/modal_sheet/asked_height.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace tovrik_ui {

LazyColumn::LazyColumn(int count, Build build, Estimate estimate, int gap, QWidget *parent)
    : QWidget(parent), m_count(std::max(0, count)), m_build(std::move(build)), m_estimate(std::move(estimate)), m_gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Parent layouts ask for heightForWidth() only when the policy has this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QWidget *LazyColumn::rowAt(int index) const { return m_rows.value(index); }

QList<int> LazyColumn::builtIndexes() const
{
    QList<int> indexes = m_rows.keys();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

namespace {
int measure(const QWidget *row, int width) { return askedHeight(row, width); }
} // namespace

int LazyColumn::rowHeight(int index, int width) const
{
    if (const QWidget *row = m_rows.value(index))
        return measure(row, width);
    return std::max(0, m_estimate(index, width));
}

const std::vector<int> &LazyColumn::heights(int width) const
{
    // Only one width is cached, so asking for another one works out every row again.
    if (m_heightsWidth != width || static_cast<int>(m_heights.size()) != m_count) {
        m_heights.assign(m_count, 0);
        for (int i = 0; i < m_count; ++i)
            m_heights[i] = rowHeight(i, width);
        m_heightsWidth = width;
    }
    return m_heights;
}

int LazyColumn::heightForWidth(int width) const
{
    if (m_count == 0)
        return 0;
    // Gaps lie between rows only: three rows of 40 with a gap of 8 make 136. Zero rows have
    // returned above, as the formula would subtract a gap.
    int total = m_gap * (m_count - 1);
    for (int h : heights(width))
        total += h;
    return total;
}

QSize LazyColumn::sizeHint() const { return {0, heightForWidth(width())}; }

QRect LazyColumn::rowRect(int index) const
{
    const std::vector<int> &h = heights(width());
    int top = 0;
    for (int i = 0; i < index && i < m_count; ++i)
        top += h[i] + m_gap;
    return {0, top, width(), index < m_count ? h[index] : 0};
}

void LazyColumn::findScrollArea()
{
    QAbstractScrollArea *area = nullptr;
    // Finds the nearest scroll area whose viewport contains this column; being inside the area but
    // outside its viewport does not count.
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget()) {
        if (auto *a = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); a && a->viewport() == w)
            area = a;
    }
    if (area == m_area)
        return;
    if (m_area) {
        m_area->verticalScrollBar()->disconnect(this);
        m_area->viewport()->removeEventFilter(this);
    }
    m_area = area;
    if (area) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyColumn::scheduleSync);
        area->viewport()->installEventFilter(this);
    }
}

QRect LazyColumn::visibleRect() const
{
    if (!m_area)
        return rect();
    const QWidget *view = m_area->viewport();
    // In this column's coordinates: at the top of a viewport 300 high and scrolled by 500, a long
    // column gets y 500 to 799. Without a scroll area the whole column counts as visible.
    return QRect(mapFrom(view, QPoint(0, 0)), view->size()) & rect();
}

void LazyColumn::scheduleSync()
{
    if (m_syncScheduled)
        return;
    m_syncScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        // Requests made before this runs share one pass. The flag is cleared first, so a request
        // made during sync() queues another.
        m_syncScheduled = false;
        sync();
    }, Qt::QueuedConnection);
}

void LazyColumn::refresh()
{
    if (m_syncing)
        return;
    for (QWidget *row : std::as_const(m_rows)) {
        row->hide();
        // The row lives on until control is back in the event loop, so a handler of the row itself
        // may lead here.
        row->deleteLater();
    }
    m_rows.clear();
    sync();
}

void LazyColumn::sync()
{
    if (m_syncing || !isVisible())
        return;
    m_syncing = true;
    const int w = width();
    const int before = heightForWidth(w); // also makes m_heights current for w
    const QRect visible = visibleRect();
    const int top = visible.top() - cacheExtent;
    const int bottom = visible.bottom() + cacheExtent;

    // Rows are built top to bottom, each measured as it is made, so what follows moves with it.
    QHash<int, QWidget *> old = std::exchange(m_rows, {});
    int y = 0;
    for (int i = 0; i < m_count && !visible.isEmpty() && y <= bottom; ++i) {
        int h = m_heights[i];
        if (y + h >= top) {
            QWidget *row = old.take(i);
            if (!row) {
                row = m_build(i);
                row->setParent(this);
            }
            h = measure(row, w);
            // The real height replaces the estimate before y moves on: a row estimated at 40 that
            // measures 56 pushes the rest down by 16.
            m_heights[i] = h;
            row->setGeometry(0, y, w, h);
            row->show();
            m_rows.insert(i, row);
        }
        y += h + m_gap;
    }
    // Rows that left the view go after their events (one may be what led here).
    for (QWidget *row : std::as_const(old)) {
        row->hide();
        row->deleteLater();
    }
    m_syncing = false;
    // An unchanged total asks the parent for no new layout, so a settled column stays quiet.
    if (heightForWidth(w) != before)
        updateGeometry();
}

bool LazyColumn::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && !m_syncing && m_heightsWidth >= 0) {
        // A built row may ask for another height now.
        bool changed = false;
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            const int h = measure(it.value(), m_heightsWidth);
            // The loop goes on after the first difference, since each built row's cached height
            // has to be brought up to date.
            changed = changed || h != m_heights[it.key()];
            m_heights[it.key()] = h;
        }
        if (changed) {
            updateGeometry();
            scheduleSync();
        }
    }
    return QWidget::event(event);
}

bool LazyColumn::eventFilter(QObject *watched, QEvent *event)
{
    // A viewport can change size while this column keeps its own, and then resizeEvent() is not
    // called.
    if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
        scheduleSync();
    return QWidget::eventFilter(watched, event);
}

void LazyColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleSync();
}

void LazyColumn::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    scheduleSync();
}

void LazyColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The area has to be known before sync(), which takes the visible part from it, and the
    // parents may have changed since the last show.
    findScrollArea();
    sync();
}

} // namespace tovrik_ui
