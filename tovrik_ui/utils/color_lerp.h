#pragma once

#include <QColor>

namespace tovrik_ui {

// The colour a fraction t of the way from a to b (channels and alpha interpolated linearly).
inline QColor lerpColor(const QColor &a, const QColor &b, qreal t)
{
    auto mix = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

} // namespace tovrik_ui
