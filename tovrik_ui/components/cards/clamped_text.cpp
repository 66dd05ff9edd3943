#include "tovrik_ui/components/cards/clamped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tovrik_ui {

namespace {

// The most characters one line `width` wide can hold: no glyph a line can end with is narrower
// than the thinnest of these (a pixel at the least). Spaces and marks without an advance can
// still fit more; a text cut short then ends with "…" all the same.
qsizetype charactersPerLine(const QFontMetricsF &metrics, qreal width)
{
    qreal narrowest = metrics.horizontalAdvance(QLatin1Char('i'));
    for (const QChar c : QStringLiteral("l.,:;'|!j"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    return qsizetype(std::ceil(std::max<qreal>(1, width) / std::max<qreal>(1, narrowest))) + 1;
}

// The length of the first `characters` characters of `text`, a surrogate pair counting as one
// and never split.
qsizetype lengthOfFirst(QStringView text, qsizetype characters)
{
    qsizetype at = 0;
    for (qsizetype n = 0; at < text.size() && n < characters; ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return at;
}

} // namespace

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
    m_laidOut = 0;
    // Breaking a long run without spaces into lines costs the square of its length, so only
    // what one line more than the shown ones can hold is laid out. Nearly every text fills its
    // lines with the characters of glyphs half again narrower than the average; a text of thinner
    // ones falls short of its lines and is laid out again with the most a line can hold.
    const QFontMetricsF &metrics = m_style.metrics();
    const qsizetype most = charactersPerLine(metrics, width);
    const qsizetype usual = std::min(most, qsizetype(std::ceil(1.5 * std::max<qreal>(1, width) / std::max<qreal>(1, metrics.averageCharWidth()))) + 1);
    QStringView text;
    bool cutShort = false;
    QList<std::pair<qsizetype, qsizetype>> ranges;
    for (const qsizetype perLine : {usual, most}) {
        text = QStringView(m_text).first(lengthOfFirst(m_text, (qsizetype(m_maxLines) + 1) * perLine));
        cutShort = text.size() < m_text.size();
        m_laidOut += text.size();
        QTextLayout layout(text.toString(), m_style.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        ranges.clear();
        // A line created and not given its width would take the rest of the text: none is.
        while (ranges.size() <= m_maxLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max<qreal>(0, width));
            ranges.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        if (!cutShort || ranges.size() > m_maxLines)
            break;
    }
    const qsizetype perLine = most;
    const qsizetype shown = std::min<qsizetype>(ranges.size(), m_maxLines);
    const bool goesOn = cutShort || ranges.size() > m_maxLines;
    for (qsizetype i = 0; i < shown; ++i) {
        const auto [start, length] = ranges[i];
        if (i < shown - 1 || !goesOn) {
            m_lines.append(TextBlock(text.sliced(start, length).toString().trimmed(), m_style));
            continue;
        }
        // The last line shown is the start of the rest, cut with "…" (added where the start
        // happens to fit: the text goes on all the same).
        const QStringView rest = text.sliced(start);
        const QString last = rest.first(lengthOfFirst(rest, perLine)).toString().simplified();
        const QFontMetricsF &metrics = m_style.metrics();
        m_lines.append(TextBlock(metrics.horizontalAdvance(last) > width ? metrics.elidedText(last, Qt::ElideRight, std::max<qreal>(0, width))
                                                                         : last + QChar(0x2026),
                                 m_style));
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
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    qreal y = rect.top();
    for (const TextBlock &line : lines(rect.width())) {
        const QRectF lineRect(rect.left(), y, rect.width(), lineHeight);
        if (clip.isNull() || clip.intersects(lineRect))
            line.paintLine(painter, lineRect);
        y += lineHeight;
    }
}

} // namespace tovrik_ui
