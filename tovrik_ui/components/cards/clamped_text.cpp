#include "tovrik_ui/components/cards/clamped_text.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace tovrik_ui {

void ClampedText::setText(const QString &text, const TextStyle &style)
{
    if (text == m_text && style.sameFace(m_style)) {
        if (style.color != m_style.color) {
            m_style = style;
            for (TextBlock &line : m_lines)
                line.setText(line.plainText(), style); // same text and face: the layout is kept
        }
        return;
    }
    m_text = text;
    m_style = style;
    m_width = -1;
}

const QList<TextBlock> &ClampedText::lines(qreal width) const
{
    if (width == m_width)
        return m_lines;
    m_width = width;
    m_lines.clear();
    QTextLayout layout(m_text, m_style.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> ranges;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, width));
        ranges.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    for (int i = 0; i < ranges.size() && i < m_maxLines; ++i) {
        const bool last = i == m_maxLines - 1 && ranges.size() > m_maxLines;
        // The last line shown holds the rest of the text; painting it as one line cuts it.
        const QString text = last ? m_text.mid(ranges[i].first) : m_text.mid(ranges[i].first, ranges[i].second);
        m_lines.append(TextBlock(last ? text.simplified() : text.trimmed(), m_style));
    }
    return m_lines;
}

qreal ClampedText::heightForWidth(qreal width) const
{
    const qreal lineHeight = m_style.metrics().ascent() + m_style.metrics().descent();
    return std::max<qsizetype>(1, lines(width).size()) * lineHeight;
}

void ClampedText::paint(QPainter &painter, const QRectF &rect) const
{
    const qreal lineHeight = m_style.metrics().ascent() + m_style.metrics().descent();
    qreal y = rect.top();
    for (const TextBlock &line : lines(rect.width())) {
        line.paintLine(painter, QRectF(rect.left(), y, rect.width(), lineHeight));
        y += lineHeight;
    }
}

} // namespace tovrik_ui
