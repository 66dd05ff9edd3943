/*
 * Keeps row widgets only for the visible part of a long list. The hidden vertical scroll bar still
 * holds the offset, and both resizing and scrolling lead to relayout(), which drops rows outside
 * the view, makes missing ones through the factory and moves the rest. Row height is measured once
 * from row 0 and cached, so rows must not change height later.
 */
#include "tovrik_ui/components/charts/list_chart_rows.h"

#include "tovrik_ui/components/charts/c_list_chart.h"

#include <QScrollBar>

namespace tovrik_ui {

ListChartRows::ListChartRows(int count, int spacing, Factory make, QWidget *parent)
    : QAbstractScrollArea(parent), m_count(count), m_spacing(spacing), m_make(std::move(make))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setSizePolicy(policy);
}

// Every row shows one legend line over one bar line: the first row's height is every row's.
int ListChartRows::rowHeight() const
{
    if (m_rowHeight < 0) {
        if (m_count == 0)
            return 0;
        auto *self = const_cast<ListChartRows *>(this);
        CListChartItem *first = self->m_items.value(0);
        if (!first) {
            first = m_make(0);
            first->setParent(self->viewport());
            first->hide();
            // The measured row is kept under key 0, so relayout() can reuse it instead of making
            // it twice.
            self->m_items.insert(0, first);
        }
        m_rowHeight = first->sizeHint().height();
    }
    return m_rowHeight;
}

// Gaps lie only between rows: 3 rows of 40 with spacing 10 need 3 * 40 + 2 * 10 = 140.
int ListChartRows::contentHeight() const { return m_count == 0 ? 0 : m_count * rowHeight() + (m_count - 1) * m_spacing; }

QSize ListChartRows::sizeHint() const { return {320, contentHeight()}; }

void ListChartRows::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ListChartRows::scrollContentsBy(int, int) { relayout(); }

void ListChartRows::relayout()
{
    const int h = rowHeight(), step = h + m_spacing, view = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, std::max(0, contentHeight() - view));
    bar->setPageStep(view);
    bar->setSingleStep(std::max(1, step / 2));
    // Without rows the clamps below would have an upper bound of -1, and a step of 0 would divide
    // by zero.
    if (m_count == 0 || step <= 0)
        return;
    // Read after setRange(), which may have lowered the value. With step 50, top 70 and a view of
    // 120, rows 1 to 3 are kept and row 1 sits at -20.
    const int top = bar->value();
    const int first = std::clamp(top / step, 0, m_count - 1);
    const int last = std::clamp((top + view) / step, 0, m_count - 1);
    // Rows that left the view go (later: one may be handling the event that scrolled).
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        CListChartItem *item = m_items.value(i);
        if (!item) {
            item = m_make(i);
            item->setParent(viewport());
            m_items.insert(i, item);
        }
        item->setGeometry(0, i * step - top, viewport()->width(), h);
        item->show();
    }
}

} // namespace tovrik_ui
