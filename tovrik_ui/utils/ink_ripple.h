#pragma once

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <optional>

class QPainter;

namespace tovrik_ui {

// The ink splash of the kit's tap areas, on the current AnimationClock. A press starts a circle
// at the pointer that grows over 225 ms (ease-out cubic) until it covers the area, fading in over
// 75 ms; it stays while held. Releasing fades it out over 375 ms, a cancelled press (released
// outside) over 75 ms. Quick taps overlap. The splash is the scheme's text colour at 12 %, drawn
// over the area's background and under its content, clipped to the area's shape.
class InkRipple : public QObject {
    Q_OBJECT
public:
    static constexpr int growMs = 225, fadeInMs = 75, fadeOutMs = 375, cancelMs = 75;
    static QColor splashColor(const CustomColorScheme &scheme);

    explicit InkRipple(QObject *parent = nullptr);

    // Starts a splash at `at` that grows to cover `bounds`.
    void press(QPointF at, const QRectF &bounds);
    // Ends the held splash: a completed tap, or a cancelled one.
    void release();
    void cancel();

    struct Splash {
        QPointF centre;
        qreal radius;
        qreal opacity;
    };
    // The live splashes as they are now.
    QList<Splash> splashes() const;
    bool isActive() const { return !m_entries.isEmpty(); }
    void paint(QPainter &painter, const QPainterPath &clip, const QColor &color) const;

signals:
    void changed();

private:
    struct Entry {
        QPointF centre;
        qreal fullRadius;
        qint64 start;
        std::optional<qint64> end;
        int fadeMs = fadeOutMs;
    };
    void finish(int fadeMs);
    void onTick(qint64 now);
    static Splash at(const Entry &entry, qint64 now);

    QPointer<AnimationClock> m_clock;
    QList<Entry> m_entries;
    QMetaObject::Connection m_tick;
};

} // namespace tovrik_ui
