/*
 * Paints an icon beside one line of value text, with one line of label text under them. arrange()
 * works out the height and paintEvent() places the rows anew, so both must use the same text
 * styles, gaps and row heights. With m_hideValue set, the value counts neither in the height nor
 * in the painting or the accessible text.
 */
#include "tovrik_ui/components/cards/c_dashboard_stat_card.h"

#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal padding = 16, iconSize = 24, valueGap = 8, labelGap = 4;
}

CDashboardStatCard::CDashboardStatCard(Options o, QWidget *parent)
    : SurfaceCard(CSurfaceType::card, parent), m_icon(o.icon), m_color(o.color), m_value(std::move(o.value)),
      m_label(std::move(o.label)), m_hideValue(o.hideValue)
{
}

void CDashboardStatCard::setValue(const UiText &value)
{
    m_value.setText(value);
    relayout();
}

// Both texts take a single line and no child is placed here, so neither parameter matters. With a
// value line of 28 and a label line of 17, the content is 28 + 4 + 17 = 49, plus 32 of padding and
// the two borders.
int CDashboardStatCard::arrange(int, bool) const
{
    const ColoredTextStyles &t = scheme().textStyles;
    qreal top = iconSize;
    if (!m_hideValue)
        top = std::max(top, m_value.block(texts(), t.black24Primary()).lineSize().height());
    const qreal label = m_label.block(texts(), t.regular14Tertiary()).lineSize().height();
    return int(std::ceil(2 * (CSurface::borderWidth + padding) + top + labelGap + label));
}

void CDashboardStatCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter);
    const ColoredTextStyles &t = scheme().textStyles;
    const QRectF box = contentBox(width(), QMarginsF(padding, padding, padding, padding));
    const TextBlock &value = m_value.block(texts(), t.black24Primary());
    const TextBlock &label = m_label.block(texts(), t.regular14Tertiary());
    const qreal topHeight = m_hideValue ? iconSize : std::max(iconSize, value.lineSize().height());
    const qreal labelHeight = label.lineSize().height();
    // The column is centred vertically in the card.
    const qreal top = (height() - (topHeight + labelGap + labelHeight)) / 2;
    // The icon is centred in the top row: a row 28 high puts it 2 below the row's top.
    IconPainter::paint(painter, QRectF(box.left(), top + (topHeight - iconSize) / 2, iconSize, iconSize), m_icon, iconSize, m_color);
    if (!m_hideValue) {
        const qreal x = box.left() + iconSize + valueGap;
        value.paintLine(painter, QRectF(x, top, box.right() - x, topHeight));
    }
    label.paintLine(painter, QRectF(box.left(), top + topHeight + labelGap, box.width(), labelHeight));
}

QString CDashboardStatCard::accessibleText() const
{
    const QString label = textOf(m_label.text());
    return m_hideValue ? label : textOf(m_value.text()) + QLatin1Char(' ') + label;
}

} // namespace tovrik_ui
