#pragma once

#include "tovrik_ui/theme/text_style.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovrik_ui {

// A piece of styled plain text followed by its child spans; a child without a style inherits its
// parent's. The text is never interpreted as markup.
struct TextSpan {
    QString text;
    std::optional<TextStyle> style;
    QList<TextSpan> children;

    // One run of a flattened span: a text with its resolved style.
    struct Run {
        QString text;
        TextStyle style;
    };
    // The runs in reading order, styles resolved against `inherited` (empty texts are skipped).
    QList<Run> flatten(const TextStyle &inherited) const;
    QString plainText() const;
};

} // namespace tovrik_ui
