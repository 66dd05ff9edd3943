/*
 * Puts a label at the left edge and, at the right edge, either a painted value or a child widget,
 * both centred vertically on one row. places() works out the geometry for a width; arrange() takes
 * the height and the child's rectangle from it, and paintEvent() asks it again for the texts, so
 * both agree on the same split.
 */
#include "tovrik_ui/components/data/c_detail_row.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

CDetailRow::CDetailRow(Options o, QWidget *parent)
    : ArrangedWidget(parent), m_label(std::move(o.label)), m_value(std::move(o.value)), m_trailing(o.trailing),
      m_valueColor(o.valueColor)
{
    // Qt deletes the component with the row once the row is its parent.
    if (m_trailing)
        m_trailing->setParent(this);
}

TextStyle CDetailRow::valueStyle() const
{
    return AppTextStyles::regular14().copyWith(m_valueColor.value_or(scheme().textPrimary));
}

CDetailRow::Places CDetailRow::places(int width) const
{
    Places p;
    const QSizeF right = m_trailing ? QSizeF(m_trailing->sizeHint()) : m_value.block(texts(), valueStyle()).lineSize();
    // The right side takes its width first, capped at the row, and the label wraps in the rest: in
    // a row 200 wide, a value of 60 leaves 140.
    const qreal rightWidth = std::min<qreal>(right.width(), width);
    const qreal labelWidth = std::max<qreal>(0, width - rightWidth);
    const qreal labelHeight = m_label.block(texts(), scheme().textStyles.regular14Secondary()).heightForWidth(labelWidth);
    const qreal h = std::max(labelHeight, right.height());
    p.label = QRectF(0, (h - labelHeight) / 2, labelWidth, labelHeight);
    p.value = QRectF(width - rightWidth, (h - right.height()) / 2, rightWidth, right.height());
    p.height = int(std::ceil(h));
    return p;
}

int CDetailRow::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place && m_trailing)
        m_trailing->setGeometry(p.value.toRect());
    return p.height;
}

void CDetailRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Places p = places(width());
    m_label.block(texts(), scheme().textStyles.regular14Secondary()).paintWrapped(painter, p.label);
    if (!m_trailing)
        m_value.block(texts(), valueStyle()).paintLine(painter, p.value);
}

QString CDetailRow::accessibleText() const
{
    return m_trailing ? textOf(m_label.text()) : textOf(m_label.text()) + QLatin1Char(' ') + textOf(m_value.text());
}

} // namespace tovrik_ui
