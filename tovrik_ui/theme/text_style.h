#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QFont;
class QFontMetricsF;

namespace tovrik_ui {

// A text style: the family, weight and size of a face, and an optional colour (none: inherit).
struct TextStyle {
    QString family = QStringLiteral("Nunito");
    int weight = 400;
    qreal size = 14;
    std::optional<QColor> color;

    TextStyle copyWith(const QColor &c) const
    {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    // The face of this style and its metrics, made once per face and shared (UI thread); the
    // bundled fonts are registered on first use.
    const QFont &font() const;
    const QFontMetricsF &metrics() const;
    // Whether both styles set text in the same face (their colours aside).
    bool sameFace(const TextStyle &other) const
    {
        return weight == other.weight && size == other.size && family == other.family;
    }

    bool operator==(const TextStyle &) const = default;
};

} // namespace tovrik_ui
