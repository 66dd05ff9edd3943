#pragma once

#include "tovrik_ui/animation/timed_animation.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace tovrik_ui {

// The check mark of the selectable cards (the bold check glyph at 24): shown when selected and
// gone otherwise. A change fades it over 150 ms while its scale springs there on an elastic-out
// curve, so it pops in on selection. Built in either state it shows that state at once.
class CheckMark : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 150;
    static constexpr qreal size = 24;

    explicit CheckMark(bool shown, QObject *parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    qreal opacity() const;
    qreal scale() const;
    // Paints the mark centred in `box` (nothing while invisible).
    void paint(QPainter &painter, const QRectF &box, const QColor &color) const;

    // Flutter-style elastic-out easing with a period of 0.4: overshoots, then settles at 1.
    static qreal elasticOut(qreal t);

signals:
    void changed();

private:
    bool m_shown;
    TimedAnimation m_animation;
};

} // namespace tovrik_ui
