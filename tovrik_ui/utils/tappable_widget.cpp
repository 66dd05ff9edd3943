#include "tovrik_ui/utils/tappable_widget.h"

#include "tovrik_ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tovrik_ui {

TappableWidget::TappableWidget(QWidget *parent) : QWidget(parent)
{
    connect(&press_, &PressScale::changed, this, qOverload<>(&QWidget::update));
    connect(&ink_, &InkRipple::changed, this, qOverload<>(&QWidget::update));
}

QPainterPath TappableWidget::inkShape() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void TappableWidget::paintInk(QPainter &painter) const { ink_.paint(painter, inkShape(), InkRipple::splashColor(scheme())); }

void TappableWidget::setOnTap(std::function<void()> onTap)
{
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(onTap_ ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void TappableWidget::tap()
{
    if (onTap_) {
        auto callback = onTap_; // the callback may replace or delete this widget's state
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
    down_ = true;
    if (pressEffectEnabled())
        press_.setPressed(true);
    if (inkEnabled()) {
        const QPainterPath shape = inkShape();
        if (shape.contains(event->position()))
            ink_.press(event->position(), shape.boundingRect());
    }
    event->accept();
}

void TappableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !down_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    down_ = false;
    press_.setPressed(false);
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    inside ? ink_.release() : ink_.cancel();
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
