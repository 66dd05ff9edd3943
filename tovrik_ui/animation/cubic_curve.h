#pragma once

#include <QtGlobal>

#include <cmath>

namespace tovrik_ui {

// An easing curve given as a cubic Bézier through (0, 0), (x1, y1), (x2, y2) and (1, 1): the value
// at time t is the curve's y where its x is t. Usable wherever a TimedAnimation::Curve is.
class CubicCurve {
public:
    constexpr CubicCurve(qreal x1, qreal y1, qreal x2, qreal y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    qreal operator()(qreal t) const
    {
        if (t <= 0)
            return 0;
        if (t >= 1)
            return 1;
        // x(s) rises monotonically for control x values within [0, 1]: bisect for s with x(s) = t.
        qreal lo = 0, hi = 1, s = t;
        for (int i = 0; i < 40; ++i) {
            const qreal x = at(m_x1, m_x2, s);
            if (std::abs(x - t) < 1e-7)
                break;
            (x < t ? lo : hi) = s;
            s = (lo + hi) / 2;
        }
        return at(m_y1, m_y2, s);
    }

private:
    static constexpr qreal at(qreal a, qreal b, qreal s)
    {
        const qreal u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    }

    qreal m_x1, m_y1, m_x2, m_y2;
};

} // namespace tovrik_ui
