#include "tovrik_ui/theme/kit_widget.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovrik_ui {

bool KitWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Drawn after the widget's own paintEvent, so every focusable kit widget shows it, whatever
    // it paints.
    if (event->type() == QEvent::Paint && showsFocusRing()) {
        QPainter painter(this);
        paintFocusRing(painter);
    }
    return handled;
}

void KitWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        languageChanged();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void KitWidget::focusInEvent(QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_keyboardFocus = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // the focus comes back as it was
    default:
        m_keyboardFocus = false;
        break;
    }
    update();
    QWidget::focusInEvent(event);
}

void KitWidget::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

QPainterPath KitWidget::focusRingShape() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void KitWidget::paintFocusRing(QPainter &painter) const
{
    const QPainterPath shape = focusRingShape();
    if (shape.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Pens clipped to the shape: the ring lies 2 pixels inside its edge, where no neighbour covers
    // it, with a 1-pixel line of the card colour inside it, so that it shows on a `primary` fill too.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(scheme().surfaceCard, 6));
    painter.drawPath(shape);
    painter.setPen(QPen(scheme().primary, 4));
    painter.drawPath(shape);
    painter.restore();
}

} // namespace tovrik_ui
