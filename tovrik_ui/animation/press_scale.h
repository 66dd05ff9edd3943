#pragma once

#include "tovrik_ui/animation/spring_animation.h"

#include <QObject>
#include <QRectF>

class QPainter;

namespace tovrik_ui {

// The press effect's state: a scale that springs (snappyMotion) to 0.96 while pressed and back
// to 1 when released. Self-painting components apply it to their painter; CPressableWrapper to
// its child.
class PressScale : public QObject {
    Q_OBJECT
public:
    static constexpr qreal pressedScale = 0.96;

    explicit PressScale(QObject *parent = nullptr);
    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    qreal scale() const { return spring_.value(); }
    // Scales the painter about the centre of `rect`.
    void apply(QPainter &painter, const QRectF &rect) const;

signals:
    void changed();

private:
    bool pressed_ = false;
    SpringAnimation spring_;
};

} // namespace tovrik_ui
