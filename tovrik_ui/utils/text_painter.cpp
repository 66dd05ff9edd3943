/*
 * Measures and draws styled runs, keeping nothing between calls. A single line needs font metrics
 * alone: its natural width decides where it starts, and the runs are drawn left to right on a
 * shared baseline until one is too wide. Wrapped text goes through a QTextLayout instead, filled
 * with the joined runs, broken into lines, then measured or drawn.
 */
#include "tovrik_ui/utils/text_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tovrik_ui {

namespace {
QColor colorOf(const TextStyle &style) { return style.color.value_or(QColor(Qt::black)); }

void buildLayout(QTextLayout &layout, const QList<TextSpan::Run> &runs)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const TextSpan::Run &run : runs) {
        QTextLayout::FormatRange range;
        // The start is the length joined so far, so it is taken before this run's text is
        // appended: "ab" then "cde" give starts 0 and 2, lengths 2 and 3.
        range.start = static_cast<int>(text.size());
        range.length = static_cast<int>(run.text.size());
        range.format.setFont(run.style.font());
        range.format.setForeground(colorOf(run.style));
        formats.append(range);
        text += run.text;
    }
    layout.setText(text);
    if (!runs.isEmpty())
        layout.setFont(runs.first().style.font());
    layout.setFormats(formats);
}

// Stacks the lines from y = 0 downwards and answers their summed height. Text and formats must
// already be set, since the lines are broken here.
qreal layoutLines(QTextLayout &layout, qreal width)
{
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}
} // namespace

QSizeF TextPainter::lineSize(const QList<TextSpan::Run> &runs)
{
    qreal width = 0, height = 0;
    for (const TextSpan::Run &run : runs) {
        const QFontMetricsF m(run.style.font());
        width += m.horizontalAdvance(run.text);
        height = std::max(height, m.height());
    }
    // Without runs the loop leaves the height at 0, so an empty line takes the height of the
    // default style.
    if (runs.isEmpty())
        height = QFontMetricsF(TextStyle{}.font()).height();
    return {std::ceil(width), std::ceil(height)};
}

qreal TextPainter::paintLine(QPainter &painter, const QRectF &rect, const QList<TextSpan::Run> &runs, Qt::Alignment alignment)
{
    const QSizeF natural = lineSize(runs);
    qreal x = rect.left();
    // Only a text narrower than the rect is shifted: 60 wide in 100 starts 20 in when centred, 40
    // in when right-aligned. A wider one starts at the left edge and is cut at the right.
    if (natural.width() < rect.width()) {
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - natural.width()) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - natural.width();
    }
    // The largest ascent and descent place one baseline for all the runs, so mixed faces stand
    // level.
    qreal ascent = 0, descent = 0;
    for (const TextSpan::Run &run : runs) {
        const QFontMetricsF m(run.style.font());
        ascent = std::max(ascent, m.ascent());
        descent = std::max(descent, m.descent());
    }
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - (ascent + descent)) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - (ascent + descent);
    const qreal baseline = top + ascent;
    const qreal start = x;
    painter.save();
    for (const TextSpan::Run &run : runs) {
        const QFont font = run.style.font();
        const QFontMetricsF m(font);
        const qreal width = m.horizontalAdvance(run.text);
        const qreal room = rect.right() - x;
        painter.setFont(font);
        painter.setPen(colorOf(run.style));
        // Half a pixel of overflow is tolerated before a run is cut.
        if (width <= room + 0.5) {
            painter.drawText(QPointF(x, baseline), run.text);
            x += width;
            continue;
        }
        const QString cut = m.elidedText(run.text, Qt::ElideRight, std::max<qreal>(0, room));
        const QString shown = cut.isEmpty() && room >= m.horizontalAdvance(QChar(0x2026)) ? QString(QChar(0x2026)) : cut;
        painter.drawText(QPointF(x, baseline), shown);
        x += m.horizontalAdvance(shown);
        // Runs after the cut one are dropped, so nothing follows the "…".
        break;
    }
    painter.restore();
    return x - start;
}

qreal TextPainter::wrappedHeight(const QList<TextSpan::Run> &runs, qreal width)
{
    QTextLayout layout;
    buildLayout(layout, runs);
    return std::ceil(layoutLines(layout, width));
}

void TextPainter::paintWrapped(QPainter &painter, const QRectF &rect, const QList<TextSpan::Run> &runs, Qt::Alignment alignment)
{
    QTextLayout layout;
    buildLayout(layout, runs);
    QTextOption option;
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layoutLines(layout, rect.width());
    layout.draw(&painter, rect.topLeft());
}

} // namespace tovrik_ui
