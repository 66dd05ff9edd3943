#pragma once

#include "tovrik_ui/utils/text_block.h"

#include <memory>

class QTextLayout;

namespace tovrik_ui {

// A plain text wrapped to at most `maxLines` lines, the last one cut with "…" when the text goes
// on. The lines are broken again only when the text, the face or the width changes. Only the
// start of the text that the lines can hold is laid out, so a text of any length (a megabyte
// without a space) costs what its lines cost.
class ClampedText {
public:
    explicit ClampedText(int maxLines) : m_maxLines(maxLines) {}

    void setText(const QString &text, const TextStyle &style);
    // The lines shown at `width` (the last one before it is cut).
    const QList<TextBlock> &lines(qreal width) const;
    qreal heightForWidth(qreal width) const;
    // Paints the lines that meet the painter's clip.
    void paint(QPainter &painter, const QRectF &rect) const;
    // How many characters of the text the last breaking into lines laid out (in all its passes).
    qsizetype laidOutLength() const { return m_laidOut; }

private:
    int m_maxLines;
    QString m_text;
    TextStyle m_style;
    mutable qreal m_width = -1;
    mutable QList<TextBlock> m_lines;
    // The breaking into lines: the lines before a cut last one are painted from it, not laid out
    // again each.
    mutable std::shared_ptr<const QTextLayout> m_layout;
    mutable qsizetype m_fromLayout = 0;
    // The last line when the text goes on, cut with "…".
    mutable std::shared_ptr<const QTextLayout> m_last;
    mutable qsizetype m_laidOut = 0;
};

} // namespace tovrik_ui
