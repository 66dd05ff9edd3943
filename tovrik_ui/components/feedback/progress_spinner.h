#pragma once

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <QPointer>

#include <functional>

namespace tovrik_ui {

// The kit's indeterminate progress indicator: an arc of three quarters of a circle turning once a
// second (on the AnimationClock) while it is shown. A button shows a 20 × 20 one while its task
// runs; a loading view a larger one.
class ProgressSpinner : public KitWidget {
    Q_OBJECT
public:
    static constexpr int turnMs = 1000;

    explicit ProgressSpinner(int size = 20, QWidget *parent = nullptr);

    // The colour, read from the scheme when painting (default: `primary`).
    void setColor(std::function<QColor(const CustomColorScheme &)> color);
    // The stroke width (default: an eighth of the size, at least 2).
    void setStrokeWidth(qreal width);
    // The arc's start angle now, in degrees.
    qreal angle() const;
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    std::function<QColor(const CustomColorScheme &)> m_color;
    qreal m_stroke = 0;
    QPointer<AnimationClock> m_clock;
    QMetaObject::Connection m_tick;
};

} // namespace tovrik_ui
