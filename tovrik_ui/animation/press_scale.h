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
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    qreal scale() const { return m_spring.value(); }
    // Scales the painter about the centre of `rect`.
    void apply(QPainter &painter, const QRectF &rect) const;

signals:
    void changed();

private:
    bool m_pressed = false;
    SpringAnimation m_spring;
};

} // namespace tovrik_ui
