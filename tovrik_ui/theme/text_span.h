#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/text_style.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovrik_ui {

// A piece of styled plain text followed by its child spans; a child without a style inherits its
// parent's. The text is never interpreted as markup.
struct TextSpan {
    UiText text;
    std::optional<TextStyle> style;
    QList<TextSpan> children;

    // One run of a flattened span: a text with its resolved style.
    struct Run {
        QString text;
        TextStyle style;
        bool operator==(const Run &) const = default;
    };
    // The runs in reading order, texts in the language of `texts` and styles resolved against
    // `inherited` (empty texts are skipped).
    QList<Run> flatten(const TextStyle &inherited, const TextTable &texts = {}) const;
    QString plainText(const TextTable &texts = {}) const;
};

} // namespace tovrik_ui
