#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tovrik {

// The look of one text of a printed page; sizes are in the page's units.
struct PageTextStyle {
    enum class Family { nunito, monospace };
    Family family = Family::nunito;
    int size = 9;
    bool bold = false;
    QColor color = Qt::black;
    int maxLines = 1;

    // The bundled face at this size (Nunito, or Roboto Mono for "monospace"), hinting off, so
    // that text measures the same at every scale it is painted at.
    QFont font() const;
    PageTextStyle withSize(int newSize) const
    {
        PageTextStyle copy = *this;
        copy.size = newSize;
        return copy;
    }
};

// Plain text laid out in a width: wrapped at word boundaries (inside a word when a word alone is
// too wide), at most `maxLines` lines, the last cut with "…" when text is left over.
class PageTextBlock {
public:
    PageTextBlock() = default;
    PageTextBlock(const QString &text, const PageTextStyle &style, double width);

    // Whether all of the text fitted in the lines allowed.
    bool fits() const { return m_fits; }
    double height() const { return m_lines.size() * m_lineHeight; }
    double lineHeight() const { return m_lineHeight; }
    const QStringList &lines() const { return m_lines; }
    const PageTextStyle &style() const { return m_style; }
    // The same text with fewer lines allowed (the last cut with "…").
    PageTextBlock limitedTo(int maxLines) const;

    void paint(QPainter &painter, const QPointF &topLeft) const;

private:
    QString m_text;
    PageTextStyle m_style;
    double m_width = 0;
    QStringList m_lines;
    double m_lineHeight = 0;
    double m_ascent = 0;
    bool m_fits = true;
};

// The text at the largest size from the style's size down to 4 (steps of 1) at which it fits its
// lines and `maxHeight`; at 4 it is cut to what the height holds.
PageTextBlock fitPageText(const QString &text, const PageTextStyle &style, double width, double maxHeight);

} // namespace tovrik
