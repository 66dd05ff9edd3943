/*
 * Shows a row of figures, with each value set above its caption and thin dividers in between. The
 * constructor turns the caller's items into measurable texts once; after that places() works out
 * the value, caption and divider rectangles for a given width. Both arrange(), which reports the
 * height, and paintEvent() call it afresh, so measuring and drawing agree as long as they are
 * given the same width.
 */
#include "tovrik_ui/components/data/c_stats_row.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal statsRowPadding = 16, statsRowLabelGap = 4;
}

CStatsRow::CStatsRow(const QList<CStatItem> &items, QWidget *parent) : SurfaceCard(CSurfaceType::card, parent)
{
    for (const CStatItem &item : items)
        m_items.append({ShownText(item.label), ShownText(item.value), item.accentColor});
}

CStatsRow::Places CStatsRow::places(int width) const
{
    Places p;
    const QRectF box = contentBox(width, QMarginsF(statsRowPadding, statsRowPadding, statsRowPadding, statsRowPadding));
    const int n = int(m_items.size());
    // The n - 1 dividers take one pixel each before the rest is split: a 302-pixel box with three
    // items gives (302 - 2) / 3 = 100 per item. The guard on n avoids dividing by zero for an
    // empty row.
    const qreal share = n > 0 ? std::max<qreal>(0, box.width() - (n - 1)) / n : 0;
    const ColoredTextStyles &t = scheme().textStyles;
    // A divider is drawn only from two items on, and then the row is at least as tall as it.
    qreal rowHeight = n > 1 ? dividerHeight : 0;
    QList<qreal> valueHeights, labelHeights;
    for (const Item &item : m_items) {
        valueHeights.append(item.value.block(texts(), AppTextStyles::bold20()).lineSize().height());
        labelHeights.append(item.label.block(texts(), t.regular14Tertiary()).heightForWidth(share));
        rowHeight = std::max(rowHeight, valueHeights.last() + statsRowLabelGap + labelHeights.last());
    }
    for (int i = 0; i < n; ++i) {
        // The extra 1 steps over the divider: shares of 100 start at 0, 101 and 202 from the box's
        // left, with dividers at 100 and 201.
        const qreal x = box.left() + i * (share + 1);
        // Each value and caption pair is centred as a unit, so when one caption wraps to more
        // lines the shorter neighbours sit in the middle of the row.
        const qreal top = box.top() + (rowHeight - (valueHeights[i] + statsRowLabelGap + labelHeights[i])) / 2;
        p.values.append(QRectF(x, top, share, valueHeights[i]));
        p.labels.append(QRectF(x, top + valueHeights[i] + statsRowLabelGap, share, labelHeights[i]));
        if (i + 1 < n)
            p.dividers.append(QRectF(x + share, box.top() + (rowHeight - dividerHeight) / 2, 1, dividerHeight));
    }
    p.height = int(std::ceil(box.top() + rowHeight + statsRowPadding + CSurface::borderWidth));
    return p;
}

int CStatsRow::arrange(int width, bool) const { return places(width).height; }

void CStatsRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    for (int i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        // The rectangles were measured with plain bold20; the accent changes only the colour, so
        // they still fit.
        item.value.block(texts(), AppTextStyles::bold20().copyWith(s.accentColor(item.accent))).paintLine(painter, p.values[i], Qt::AlignCenter);
        item.label.block(texts(), s.textStyles.regular14Tertiary()).paintWrapped(painter, p.labels[i], Qt::AlignHCenter);
    }
    for (const QRectF &divider : p.dividers)
        painter.fillRect(divider, s.divider);
}

QString CStatsRow::accessibleText() const
{
    QStringList parts;
    for (const Item &item : m_items)
        parts << textOf(item.value.text()) + QLatin1Char(' ') + textOf(item.label.text());
    return parts.join(QStringLiteral(", "));
}

} // namespace tovrik_ui
