/*
 * Measures and paints a fixed-size tag with one line of text and an optional icon. sizeHint() and
 * paintEvent() take the same paddings, icon size and gap from metrics(), so a change there keeps
 * measuring and painting in step.
 */
#include "tovrik_ui/components/extra/c_chip.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CChip::Metrics CChip::metrics(CChipType type)
{
    if (type == CChipType::big)
        return {AppTextStyles::regular16(), 16, 2, 18, 6};
    return {AppTextStyles::regular14(), 12, 2, 16, 4};
}

CChip::CChip(CChipType type, const UiText &label, IconData icon, std::optional<QColor> background,
             std::function<void()> onTap, QWidget *parent)
    : TappableWidget(parent), m_type(type), m_label(label), m_icon(icon), m_background(background)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CChip::background() const { return m_background.value_or(scheme().primaryLight); }

QSize CChip::sizeHint() const
{
    const Metrics m = metrics(m_type);
    const QSizeF text = m_label.block(texts(), m.label).lineSize();
    // A small chip with an icon and a 40-wide label needs 16 + 4 + 40 = 60, and 84 with its two
    // side paddings of 12. Without an icon the gap goes too.
    const qreal w = (m_icon.isNull() ? 0 : m.iconSize + m.gap) + text.width();
    const qreal h = std::max(text.height(), m_icon.isNull() ? 0 : m.iconSize);
    return QSizeF(w + 2 * m.paddingH, h + 2 * m.paddingV).toSize();
}

void CChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyMotion(painter);
    const Metrics m = metrics(m_type);
    const QColor fg = scheme().textPrimary;
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), background());
    // Painted after the background and before the icon and label, so the ink lies over the fill
    // but under the text.
    paintInk(painter);
    QRectF inner = QRectF(rect()).adjusted(m.paddingH, m.paddingV, -m.paddingH, -m.paddingV);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - m.iconSize / 2, m.iconSize, m.iconSize),
                           m_icon, m.iconSize, fg);
        inner.setLeft(inner.left() + m.iconSize + m.gap);
    }
    m_label.block(texts(), m.label.copyWith(fg)).paintLine(painter, inner);
}

// The same radius as the painted background, so the ink keeps to its corners.
QPainterPath CChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12)); }

} // namespace tovrik_ui
