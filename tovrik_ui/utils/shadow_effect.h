#pragma once

#include "tovrik_ui/utils/box_painter.h"

#include <QGraphicsEffect>

#include <functional>

namespace tovrik_ui {

// Draws box shadows under a widget, outside its own rectangle, then the widget itself. The
// shadows are asked for at each paint, so a theme change (dark: no shadows) takes effect at once.
class ShadowEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    struct Spec {
        QRectF box; // in the widget's coordinates
        CornerRadii radii;
        QList<BoxShadow> shadows;
    };
    // How far shadows may reach beyond the widget.
    static constexpr qreal reach = 32;

    explicit ShadowEffect(std::function<Spec()> spec, QObject *parent = nullptr)
        : QGraphicsEffect(parent), spec_(std::move(spec)) {}

    QRectF boundingRectFor(const QRectF &rect) const override { return rect.adjusted(-reach, -reach, reach, reach); }

protected:
    void draw(QPainter *painter) override;

private:
    std::function<Spec()> spec_;
};

} // namespace tovrik_ui
