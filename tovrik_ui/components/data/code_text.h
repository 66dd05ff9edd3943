#pragma once

#include "tovrik_ui/theme/text_style.h"

#include <QList>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace tovrik_ui {

// Monospaced text shown verbatim with its line breaks, every line `lineHeight` times the font
// size apart (long lines wrap). Laid out again only when the text or the width changes.
class CodeText {
public:
    CodeText(TextStyle style, qreal lineHeight) : m_style(std::move(style)), m_lineHeight(lineHeight) {}
    ~CodeText();

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    qreal lineSpacing() const { return m_style.size * m_lineHeight; }
    int lineCount(qreal width) const;
    qreal heightForWidth(qreal width) const { return lineCount(width) * lineSpacing(); }
    void paint(QPainter &painter, const QRectF &rect, const QColor &color) const;

private:
    void layOut(qreal width) const;

    TextStyle m_style;
    qreal m_lineHeight;
    QString m_text;
    mutable qreal m_width = -1;
    mutable int m_lines = 0;
    mutable QList<std::shared_ptr<QTextLayout>> m_paragraphs;
};

} // namespace tovrik_ui
