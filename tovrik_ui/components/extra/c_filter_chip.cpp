/*
 * Draws a removable chip and runs its closing. A left-button release on the close area or one of
 * the handled keys leads to pressClose(), which starts m_removal; each new value repaints the
 * chip, and the end of the run calls the callback. Painting, hit testing and the ink all take the
 * button's place from closeRect().
 */
#include "tovrik_ui/components/extra/c_filter_chip.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tovrik_ui {

namespace {
const QMarginsF padding(12, 4, 4, 4);
constexpr qreal iconSize = 16, iconGap = 6, closeGap = 4, closeSize = 16, closePadding = 4;
} // namespace

QString CFilterChip::displayLabel(const QString &label)
{
    if (label.isEmpty())
        return label;
    // A character stored as a surrogate pair takes two UTF-16 units and has to be converted whole.
    const int first = label.at(0).isHighSurrogate() && label.size() > 1 ? 2 : 1;
    return label.left(first).toUpper() + label.mid(first);
}

CFilterChip::CFilterChip(const UiText &label, std::function<void()> onRemove, IconData icon, QWidget *parent)
    : TappableWidget(parent), m_label(label), m_onRemove(std::move(onRemove)), m_icon(icon), m_removal(250, curves::easeInCubic)
{
    setPressEffect(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_onRemove)
        setFocusPolicy(Qt::TabFocus);
    // The value has to be 0 while the chip stays, as removalOpacity() is 1 minus it.
    m_removal.stop();
    connect(&m_removal, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_removal, &TimedAnimation::finished, this, [this] {
        // m_removing ignores an end that no close has started. m_removed is set before the
        // callback runs, so a repeated signal cannot call it again.
        if (m_removing && !m_removed) {
            m_removed = true;
            if (m_onRemove)
                m_onRemove();
        }
    });
}

QRectF CFilterChip::closeRect() const
{
    // The icon with its padding makes a 24 square: in a chip 100 × 32 it starts at x = 72, y = 4.
    const qreal s = closeSize + 2 * closePadding;
    return QRectF(width() - padding.right() - s, (height() - s) / 2, s, s);
}

void CFilterChip::pressClose()
{
    // A second press during the fade must not start it over.
    if (m_removing)
        return;
    m_removing = true;
    m_removal.start();
}

QSize CFilterChip::sizeHint() const
{
    // The block is shared with paintEvent(), which sets the text again in the coloured style. With
    // an icon and a label 40 wide the width is 16 + 6 + 40 + 4 + 24 plus 16 of padding, 106.
    m_labelBlock.setText(displayLabel(textOf(m_label)), AppTextStyles::regular14());
    const QSizeF text = m_labelBlock.lineSize();
    const qreal closeBox = closeSize + 2 * closePadding;
    const qreal w = (m_icon.isNull() ? 0 : iconSize + iconGap) + text.width() + closeGap + closeBox;
    return QSizeF(w + padding.left() + padding.right(), std::max(text.height(), closeBox) + padding.top() + padding.bottom())
        .toSize();
}

void CFilterChip::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onClose = closeRect().contains(event->position());
    TappableWidget::mouseReleaseEvent(event);
    if (onClose && event->button() == Qt::LeftButton)
        pressClose();
}

void CFilterChip::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // With a callback the key is consumed, even while the chip is already going; without one
        // it is left to the base class.
        if (m_onRemove) {
            pressClose();
            return;
        }
        break;
    default:
        break;
    }
    TappableWidget::keyPressEvent(event);
}

void CFilterChip::applyRemoval(QPainter &painter) const
{
    painter.setOpacity(removalOpacity());
    applyMotion(painter);
    // Halfway in value the scale is 0.9 and the opacity 0.5. The painter scales about its origin,
    // so the chip's centre is moved there and back to keep the chip in place.
    const qreal shrink = 1 - 0.2 * m_removal.value();
    if (shrink != 1) {
        const QPointF c = QRectF(rect()).center();
        painter.translate(c);
        painter.scale(shrink, shrink);
        painter.translate(-c);
    }
}

void CFilterChip::paintFocusRing(QPainter &painter) const
{
    // The ring gets the same fade and scale as the chip, or it would stay full size round a
    // shrinking button.
    applyRemoval(painter);
    KitWidget::paintFocusRing(painter);
}

void CFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    applyRemoval(painter);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(8), Qt::transparent, s.border, 1);
    paintInk(painter);
    QRectF inner = QRectF(rect()).marginsRemoved(padding);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize), m_icon,
                           iconSize, s.textTertiary);
        inner.setLeft(inner.left() + iconSize + iconGap);
    }
    const QRectF close = closeRect();
    // The label gets what is left between the icon, if there is one, and the gap before the close
    // button.
    inner.setRight(close.left() - closeGap);
    m_labelBlock.setText(displayLabel(textOf(m_label)), s.textStyles.regular14Tertiary());
    m_labelBlock.paintLine(painter, inner);
    IconPainter::paint(painter, close, CIcons::close, closeSize, s.textTertiary);
}

QPainterPath CFilterChip::inkShape() const { return BoxPainter::roundedPath(closeRect(), CornerRadii::all(4)); }

} // namespace tovrik_ui
