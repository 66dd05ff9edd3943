#include "tovrik_ui/components/cards/clamped_text.h"

#include "tovrik_ui/utils/wrap_mode.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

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
    m_laidOut = 0;
    // Breaking a long run without spaces into lines costs the square of its length, so only
    // what the shown lines can hold is laid out. Nearly every text fills its
    // lines with the characters of glyphs half again narrower than the average; a text of thinner
    // ones falls short of its lines and is laid out again with the most a line can hold.
    const QFontMetricsF &metrics = m_style.metrics();
    const qsizetype most = mostCharactersPerLine(metrics, width);
    const qsizetype usual = std::min(most, qsizetype(std::ceil(1.5 * std::max<qreal>(1, width) / std::max<qreal>(1, metrics.averageCharWidth()))) + 1);
    QStringView text;
    bool cutShort = false;
    QList<std::pair<qsizetype, qsizetype>> ranges;
    qsizetype perLine = usual;
    for (const qsizetype tried : {usual, most}) {
        perLine = tried;
        text = QStringView(m_text).first(lengthOfFirst(m_text, qsizetype(m_maxLines) * perLine));
        cutShort = text.size() < m_text.size();
        m_laidOut += text.size();
        auto layout = std::make_shared<QTextLayout>(text.toString(), m_style.font());
        QTextOption option;
        // A run no line can hold is broken anywhere: at word boundaries, every line would search
        // it to its end first.
        option.setWrapMode(holdsLongRun(text, most) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->beginLayout();
        ranges.clear();
        // A line created and not given its width would take the rest of the text: none is.
        while (ranges.size() <= m_maxLines) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max<qreal>(0, width));
            ranges.append({line.textStart(), line.textLength()});
        }
        layout->endLayout();
        m_layout = std::move(layout);
        // Cut short, the text goes on after the lines it fills: the last of them is made again
        // below from the text itself.
        if (!cutShort || ranges.size() >= m_maxLines)
            break;
    }
    const qsizetype shown = std::min<qsizetype>(ranges.size(), m_maxLines);
    const bool goesOn = cutShort || ranges.size() > m_maxLines;
    m_fromLayout = 0;
    m_last.reset();
    for (qsizetype i = 0; i < shown; ++i) {
        const auto [start, length] = ranges[i];
        if (i < shown - 1 || !goesOn) {
            const QStringView line = text.sliced(start, length);
            // A line of the breaking starts where its text does unless blanks lead the text.
            if (m_fromLayout == i && (line.isEmpty() || !line.front().isSpace()))
                ++m_fromLayout;
            m_lines.append(TextBlock(line.toString().trimmed(), m_style));
            continue;
        }
        // The last line shown is the start of the rest (as much as a line of this text holds),
        // cut where "…" still fits after it (the text goes on all the same).
        const QStringView rest = QStringView(m_text).sliced(start);
        const QString last = rest.first(lengthOfFirst(rest, perLine)).toString().simplified();
        QTextLayout layout(last, m_style.font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
        layout.endLayout();
        const qreal room = width - m_style.metrics().horizontalAdvance(QChar(0x2026));
        int cut = int(last.size());
        if (line.naturalTextWidth() > room) {
            cut = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
            while (cut > 0 && line.cursorToX(cut) > room)
                cut = layout.previousCursorPosition(cut);
        }
        // Laid out again with "…" after it, as one line (the font may kern "…" to what precedes).
        const QString cutLast = last.first(cut) + QChar(0x2026);
        m_lines.append(TextBlock(cutLast, m_style));
        auto cutLayout = std::make_shared<QTextLayout>(cutLast, m_style.font());
        cutLayout->setTextOption(option);
        cutLayout->beginLayout();
        cutLayout->createLine().setLineWidth(std::numeric_limits<int>::max() / 2);
        cutLayout->endLayout();
        m_last = std::move(cutLayout);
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
    const QFontMetricsF &metrics = m_style.metrics();
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const QList<TextBlock> &shown = lines(rect.width());
    const QPen pen = painter.pen();
    qreal y = rect.top();
    for (qsizetype i = 0; i < shown.size(); ++i, y += lineHeight) {
        const QRectF lineRect(rect.left(), y, rect.width(), lineHeight);
        if (!clip.isNull() && !clip.intersects(lineRect))
            continue;
        // Drawn as the line's own block would draw them: the baseline where the font puts it.
        const auto drawLine = [&](const QTextLine &line) {
            const QPointF origin(rect.left() - line.x(), y + metrics.ascent() - line.y() - line.ascent());
            for (const QGlyphRun &glyphs : line.glyphRuns())
                painter.drawGlyphRun(origin, glyphs);
        };
        painter.setPen(m_style.color.value_or(QColor(Qt::black)));
        if (i < m_fromLayout) {
            drawLine(m_layout->lineAt(int(i)));
        } else if (i == shown.size() - 1 && m_last) {
            drawLine(m_last->lineAt(0));
        } else {
            shown[i].paintLine(painter, lineRect);
        }
    }
    painter.setPen(pen);
}

} // namespace tovrik_ui
