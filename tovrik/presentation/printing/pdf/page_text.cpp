/*
 * Measures, wraps, cuts and draws plain text for printed pages. A PageTextBlock does its whole
 * layout in the constructor, so callers can compare fits() and height() at several sizes and then
 * paint the block they choose. fitPageText is that search for a single text.
 */
#include "tovrik/presentation/printing/pdf/page_text.h"

#include "tovrik_ui/theme/font_loader.h"
#include "tovrik_ui/utils/wrap_mode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tovrik {

namespace {
constexpr int kPageTextMinSize = 4;
}

QFont PageTextStyle::font() const
{
    // Comes before the font is made, so that the bundled families can be found by name.
    tovrik_ui::FontLoader::ensureLoaded();
    QFont font(family == Family::monospace ? QStringLiteral("Roboto Mono") : QStringLiteral("Nunito"));
    font.setStyleHint(family == Family::monospace ? QFont::Monospace : QFont::SansSerif);
    // A pixel size is taken in the painter's own units, whatever the device's resolution.
    font.setPixelSize(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

PageTextBlock::PageTextBlock(const QString &text, const PageTextStyle &style, double width)
    : m_text(text), m_style(style), m_width(width)
{
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
    // Line height and ascent are already set here, so callers can use lineHeight() even on a block
    // without lines. Empty text counts as fitting with height 0; other text with no width or no
    // lines allowed does not.
    if (text.isEmpty() || width <= 0 || style.maxLines < 1) {
        m_fits = text.isEmpty();
        return;
    }
    // Only what the lines (and one more) can hold is laid out: a text of a megabyte costs what
    // its shown lines cost. Whether it fits is still told of the whole text.
    const qsizetype most = tovrik_ui::mostCharactersPerLine(metrics, width);
    // With 2 lines allowed and at most 30 characters in each, up to 90 characters are laid out.
    const QString laidOut = text.first(tovrik_ui::lengthOfFirst(text, (qsizetype(style.maxLines) + 1) * most));
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(tovrik_ui::holdsLongRun(laidOut, most) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    int consumed = 0;
    int lastStart = 0;
    while (m_lines.size() < style.maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // A forced break ends the line but is not drawn.
        QString part = laidOut.mid(line.textStart(), line.textLength());
        while (part.endsWith(u'\n') || part.endsWith(QChar::LineSeparator))
            part.chop(1);
        m_lines.append(part);
        lastStart = line.textStart();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // Compared with the full text, so a text of 200 characters of which 90 were laid out is
    // reported as not fitting.
    m_fits = consumed >= text.size();
    if (!m_fits && !m_lines.isEmpty()) {
        // The last line takes the rest of the text, cut to the width with an ellipsis.
        const QStringView from = QStringView(text).sliced(lastStart);
        // Twice a line's capacity is enough to overflow the width, and simplified() turns line
        // breaks into spaces so that the result stays on one line.
        const QString rest = from.first(tovrik_ui::lengthOfFirst(from, 2 * most)).toString().simplified();
        m_lines.last() = metrics.elidedText(rest, Qt::ElideRight, width);
    }
}

PageTextBlock PageTextBlock::limitedTo(int maxLines) const
{
    PageTextStyle style = m_style;
    style.maxLines = std::max(0, maxLines);
    // Lays the original text out again instead of dropping lines, so the new last line gets its
    // own ellipsis. A limit of 0 gives a block of height 0.
    return PageTextBlock(m_text, style, m_width);
}

void PageTextBlock::paint(QPainter &painter, const QPointF &topLeft) const
{
    if (m_lines.isEmpty())
        return;
    painter.setFont(m_style.font());
    painter.setPen(m_style.color);
    // drawText places text by its baseline, hence the ascent added to the top.
    double y = topLeft.y() + m_ascent;
    for (const QString &line : m_lines) {
        painter.drawText(QPointF(topLeft.x(), y), line);
        y += m_lineHeight;
    }
}

PageTextBlock fitPageText(const QString &text, const PageTextStyle &style, double width, double maxHeight)
{
    for (int size = style.size; size > kPageTextMinSize; --size) {
        PageTextBlock block(text, style.withSize(size), width);
        if (block.fits() && block.height() <= maxHeight + 1e-9)
            return block;
    }
    // A style already below the minimum keeps its own size instead of being enlarged.
    PageTextBlock smallest(text, style.withSize(std::min(style.size, kPageTextMinSize)), width);
    const int lines = static_cast<int>(std::floor((maxHeight + 1e-9) / smallest.lineHeight()));
    return lines < static_cast<int>(smallest.lines().size()) ? smallest.limitedTo(lines) : smallest;
}

} // namespace tovrik
