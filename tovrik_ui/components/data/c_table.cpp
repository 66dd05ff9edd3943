/*
 * Frames a TableGrid, which lays out and draws the cells, in a card surface. In scroll mode the
 * grid sits in a scroll area with its native bars hidden, and a TableScrollbar tied to the
 * horizontal bar is laid over it; otherwise the grid is a direct child. A null m_scrollArea is how
 * the other methods recognise the second case. Changes of content go to the grid first and then
 * trigger a new arrangement, since the height depends on them.
 */
#include "tovrik_ui/components/data/c_table.h"

#include "tovrik_ui/components/data/table_grid.h"
#include "tovrik_ui/components/data/table_scrollbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace tovrik_ui {

namespace {
// The scrollbar lies in the last row's bottom padding, clear of the rounded corners.
constexpr int scrollbarInset = 12, scrollbarBottom = 2;
}

CTable::CTable(CTableOptions options, QWidget *parent) : SurfaceCard(CSurfaceType::card, parent)
{
    // Read before the options are moved into the grid, after which they can no longer be relied on
    // here.
    const bool scroll = options.overflow == CTableOverflow::scroll;
    m_grid = new TableGrid(std::move(options));
    if (!scroll) {
        m_grid->setParent(this);
        return;
    }
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setWidget(m_grid);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns background filling on for its widget, so this must come after
    // it for the card to show through.
    m_grid->setAutoFillBackground(false);
    m_grid->setSeenThrough(m_scrollArea->viewport());
    m_grid->installEventFilter(this);
    m_scrollbar = new TableScrollbar(m_scrollArea->horizontalScrollBar(), this);
    m_scrollbar->hide();
}

const CTableOptions &CTable::options() const { return m_grid->options(); }

void CTable::setHeaders(QList<UiText> headers)
{
    m_grid->setHeaders(std::move(headers));
    relayout();
}

void CTable::setRows(QList<QList<UiText>> rows)
{
    m_grid->setRows(std::move(rows));
    relayout();
}

int CTable::scrollPosition() const { return m_scrollArea ? m_scrollArea->horizontalScrollBar()->value() : 0; }

// With place false this only measures; with place true it also positions the children. The
// returned height is the same either way.
int CTable::arrange(int width, bool place) const
{
    const QRectF box = contentBox(width, {});
    if (!m_scrollArea) {
        const int h = int(std::ceil(m_grid->heightAt(box.width())));
        if (place)
            m_grid->setGeometry(QRect(int(box.left()), int(box.top()), int(box.width()), h));
        return h + 2 * int(CSurface::borderWidth);
    }
    // The grid is measured and resized at the same whole width, so the height found here is the
    // one it paints with.
    const qreal natural = std::ceil(m_grid->naturalWidth());
    const int h = int(std::ceil(m_grid->heightAt(natural)));
    if (place) {
        m_grid->resize(int(natural), h);
        m_scrollArea->setGeometry(QRect(int(box.left()), int(box.top()), int(box.width()), h));
        m_scrollbar->setGeometry(int(box.left()) + scrollbarInset, int(box.top()) + h - scrollbarBottom - TableScrollbar::thickness,
                                 std::max(0, int(box.width()) - 2 * scrollbarInset), TableScrollbar::thickness);
        // The bar is a sibling of the scroll area and overlaps its lower edge, so it has to stay
        // in front.
        m_scrollbar->raise();
    }
    return h + 2 * int(CSurface::borderWidth);
}

bool CTable::eventFilter(QObject *watched, QEvent *event)
{
    // Dragging the cells scrolls them, with the mouse as with a finger.
    if (watched == m_grid && m_scrollArea) {
        QScrollBar *bar = m_scrollArea->horizontalScrollBar();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton) {
                m_dragging = true;
                // Global coordinates are needed because the grid itself moves under the pointer
                // while it scrolls, which would shift local ones.
                m_dragStartX = e->globalPosition().x();
                m_dragStartValue = bar->value();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                auto *e = static_cast<QMouseEvent *>(event);
                // Computed from the start of the drag, so rounding does not add up. Starting at
                // value 100 and moving 40 pixels left gives 100 - (-40) = 140; the bar itself
                // limits the value to its range.
                bar->setValue(m_dragStartValue - int(std::lround(e->globalPosition().x() - m_dragStartX)));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                return true;
            }
            break;
        default: break;
        }
    }
    return SurfaceCard::eventFilter(watched, event);
}

void CTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
}

} // namespace tovrik_ui
