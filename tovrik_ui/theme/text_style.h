#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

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
    // The face of this style; the bundled fonts are registered on first use.
    QFont font() const;

    bool operator==(const TextStyle &) const = default;
};

} // namespace tovrik_ui
