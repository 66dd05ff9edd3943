/*
 * Flows items into rows, with arrange() doing both the measuring for heightForWidth and the
 * placing for setGeometry, so the height promised for a width comes from the same row breaks as
 * the final placement. Items that report themselves empty get neither space nor a gap. The layout
 * owns its items until takeAt hands one over.
 */
#include "tovrik_ui/components/inputs/wrap_layout.h"

#include <QWidget>

namespace tovrik_ui {

WrapLayout::WrapLayout(int spacing, QWidget *parent) : QLayout(parent), m_gap(spacing), m_runGap(spacing) { setContentsMargins(0, 0, 0, 0); }

WrapLayout::~WrapLayout()
{
    // takeAt answers null once the list is empty, which ends the loop. Deleting a widget's item
    // leaves the widget itself alive.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width, 0).marginsRemoved(m), false) + m.top() + m.bottom();
}

QSize WrapLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0, height = 0;
    int shown = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The gap is counted before each shown item but the first: widths 30 and 40 with a gap of
        // 8 give 78.
        width += hint.width() + (shown++ ? m_gap : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width, height).grownBy(m);
}

QSize WrapLayout::minimumSize() const
{
    // As narrow as the widest item.
    QSize size;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size.grownBy(contentsMargins());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect.marginsRemoved(contentsMargins()), true);
}

int WrapLayout::arrange(const QRect &rect, bool apply) const
{
    struct Placed {
        QLayoutItem *item;
        QSize size;
        int x;
    };
    int y = rect.y(), rowHeight = 0, x = 0;
    QList<Placed> row;
    // Places the finished row (centred when asked) and moves below it.
    const auto endRow = [&] {
        if (apply) {
            const int shift = m_centred ? std::max(0, (rect.width() - x) / 2) : 0;
            for (const Placed &p : row)
                p.item->setGeometry(QRect(QPoint(rect.x() + shift + p.x, y), p.size));
        }
        y += rowHeight + m_runGap;
        row.clear();
        rowHeight = 0;
        x = 0;
    };
    bool any = false;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // The width is capped before the height is asked for, so a wrapping item reports its
        // height at the width it really gets.
        size.setWidth(std::min(size.width(), rect.width()));
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(size.width()));
        // An item alone in its row never breaks. In a width of 100 with a gap of 8, items of 50
        // and 40 share a row (98), and a 30 after them would need 136, so it starts the next one.
        if (!row.isEmpty() && x + m_gap + size.width() > rect.width())
            endRow();
        if (!row.isEmpty())
            x += m_gap;
        row.append({item, size, x});
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
        any = true;
    }
    if (!any)
        return 0;
    endRow();
    // endRow also adds a run gap after the last row, which is taken off here: two rows of 20 with
    // a gap of 8 give 56 - 8 = 48.
    return y - m_runGap - rect.y();
}

} // namespace tovrik_ui
