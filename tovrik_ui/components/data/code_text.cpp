/*
 * Breaks text into lines for a given width and keeps the result until the text or width changes.
 * Measuring and painting both go through layOut(), so painting at the width just measured reuses
 * the same lines.
 */
#include "tovrik_ui/components/data/code_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tovrik_ui {

CodeText::~CodeText() = default;

void CodeText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // No real width is negative, so this forces the next layOut() to run.
    m_width = -1;
}

void CodeText::layOut(qreal width) const
{
    if (width == m_width)
        return;
    m_width = width;
    m_paragraphs.clear();
    m_lines = 0;
    const QFontMetricsF &metrics = m_style.metrics();
    // Each line sits in the middle of its line box.
    const qreal leading = (lineSpacing() - (metrics.ascent() + metrics.descent())) / 2;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // An empty paragraph still yields one line, so blank lines keep their height.
    for (const QString &paragraph : m_text.split(QLatin1Char('\n'))) {
        auto layout = std::make_shared<QTextLayout>(paragraph, m_style.font());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(std::max<qreal>(1, width));
            // The line count runs on across paragraphs, so positions are relative to the whole
            // text and paint() can draw every paragraph from the same origin.
            line.setPosition(QPointF(0, m_lines++ * lineSpacing() + leading));
        }
        layout->endLayout();
        m_paragraphs.append(layout);
    }
}

int CodeText::lineCount(qreal width) const
{
    layOut(width);
    return m_lines;
}

void CodeText::paint(QPainter &painter, const QRectF &rect, const QColor &color) const
{
    layOut(rect.width());
    painter.save();
    painter.setPen(color);
    for (const auto &paragraph : m_paragraphs)
        paragraph->draw(&painter, rect.topLeft());
    painter.restore();
}

} // namespace tovrik_ui
