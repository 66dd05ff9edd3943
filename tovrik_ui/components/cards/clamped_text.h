#pragma once

#include "tovrik_ui/utils/text_block.h"

namespace tovrik_ui {

// A plain text wrapped to at most `maxLines` lines, the last one cut with "…" when the text goes
// on. The lines are broken again only when the text, the face or the width changes.
class ClampedText {
public:
    explicit ClampedText(int maxLines) : m_maxLines(maxLines) {}

    void setText(const QString &text, const TextStyle &style);
    // The lines shown at `width` (the last one before it is cut).
    const QList<TextBlock> &lines(qreal width) const;
    qreal heightForWidth(qreal width) const;
    void paint(QPainter &painter, const QRectF &rect) const;

private:
    int m_maxLines;
    QString m_text;
    TextStyle m_style;
    mutable qreal m_width = -1;
    mutable QList<TextBlock> m_lines;
};

} // namespace tovrik_ui
