#pragma once

#include "tovrik_ui/utils/box_painter.h"

#include <QGraphicsEffect>

namespace tovrik_ui {

// Draws a widget (with its children) cut to rounded corners with smooth edges, at an opacity: a
// sheet's top bar and action bar keep to the sheet's rounded outline whatever their content fills,
// and the sheet and its pages fade with it. Qt draws nested effects badly, so a sheet keeps at most
// one of these on any branch of its widgets (PagedModalSheet moves them as the sheet moves). Meant
// for parts that seldom repaint, or for the length of a motion, never for scrolling content at rest.
class RoundedFadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit RoundedFadeEffect(QObject *parent = nullptr) : QGraphicsEffect(parent) {}

    void set(CornerRadii radii, qreal opacity);
    CornerRadii radii() const { return m_radii; }
    qreal opacity() const { return m_opacity; }

    // Puts an effect with `radii` and `opacity` on `widget`, or takes its effect off when it would
    // change nothing (square corners, opaque).
    static void apply(QWidget *widget, CornerRadii radii, qreal opacity);
    static void remove(QWidget *widget);

protected:
    void draw(QPainter *painter) override;

private:
    CornerRadii m_radii;
    qreal m_opacity = 1;
};

} // namespace tovrik_ui
