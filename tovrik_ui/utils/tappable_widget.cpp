#include "tovrik_ui/utils/tappable_widget.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tovrik_ui {

TappableWidget::TappableWidget(QWidget *parent) : QWidget(parent)
{
    connect(&m_press, &PressScale::changed, this, qOverload<>(&QWidget::update));
    connect(&m_ink, &InkRipple::changed, this, qOverload<>(&QWidget::update));
}

QPainterPath TappableWidget::inkShape() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void TappableWidget::paintInk(QPainter &painter) const { m_ink.paint(painter, inkShape(), InkRipple::splashColor(scheme())); }

void TappableWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void TappableWidget::tap()
{
    if (m_onTap) {
        auto callback = m_onTap; // the callback may replace or delete this widget's state
        callback();
    }
}

const CustomColorScheme &TappableWidget::scheme() const { return AppTheme::of(this); }

void TappableWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !tracksPress()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_down = true;
    if (pressEffectEnabled())
        m_press.setPressed(true);
    if (inkEnabled()) {
        const QPainterPath shape = inkShape();
        if (shape.contains(event->position()))
            m_ink.press(event->position(), shape.boundingRect());
    }
    event->accept();
}

void TappableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_down) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_down = false;
    m_press.setPressed(false);
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    inside ? m_ink.release() : m_ink.cancel();
    if (inside)
        tap();
}

void TappableWidget::keyPressEvent(QKeyEvent *event)
{
    if (hasTap() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tovrik_ui
