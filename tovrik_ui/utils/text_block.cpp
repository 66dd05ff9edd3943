#include "tovrik_ui/utils/text_block.h"

#include "tovrik_ui/utils/wrap_mode.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tovrik_ui {

// Text laid out once: its glyph runs, each with the index of the run whose colour it takes.
struct TextBlock::Layout {
    struct Glyphs {
        QGlyphRun glyphs;
        int run;
    };
    QList<Glyphs> glyphs;
    qreal width = 0;   // the widest line
    qreal height = 0;  // all lines
    int lines = 0;
    // One line as the font metrics measure it: its advance, ascent and descent, and how far its
    // glyphs lie below where the layout put the first baseline (the layout rounds its lines).
    qreal ascent = 0, descent = 0;
    qreal baselineShift = 0;
    qreal lineHeight() const { return ascent + descent; }
};

namespace {
constexpr qreal unbounded = 1 << 20;

std::shared_ptr<const TextBlock::Layout> layOut(const QList<TextSpan::Run> &runs, qreal wrapWidth, Qt::Alignment alignment)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<int> starts;
    for (const TextSpan::Run &run : runs) {
        starts.append(int(text.size()));
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(run.text.size());
        range.format.setFont(run.style.font());
        formats.append(range);
        text += run.text;
    }
    QTextLayout layout(text, runs.isEmpty() ? TextStyle{}.font() : runs.first().style.font());
    layout.setFormats(formats);
    QTextOption option;
    const bool wrap = wrapWidth >= 0;
    option.setWrapMode(wrap ? wrapModeFor(text) : QTextOption::NoWrap);
    option.setAlignment(wrap ? (alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);

    auto result = std::make_shared<TextBlock::Layout>();
    qreal advance = 0;
    for (const TextSpan::Run &run : runs) {
        const QFontMetricsF &metrics = run.style.metrics();
        advance += metrics.horizontalAdvance(run.text);
        result->ascent = std::max(result->ascent, metrics.ascent());
        result->descent = std::max(result->descent, metrics.descent());
    }
    if (runs.isEmpty()) {
        const QFontMetricsF &metrics = TextStyle{}.metrics();
        result->ascent = metrics.ascent();
        result->descent = metrics.descent();
    }
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? wrapWidth : unbounded);
        line.setPosition(QPointF(0, result->height));
        if (result->lines++ == 0)
            result->baselineShift = result->ascent - line.ascent();
        result->height += line.height();
        result->width = std::max(result->width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (!wrap) {
        // A glyph that reaches past its advance at the end of the text (the overhang of "t") needs
        // that room too when the text is wrapped, so the line's width includes it: a text given
        // its own line width never wraps.
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            if (!run->text.isEmpty()) {
                advance += std::max<qreal>(0, -run->style.metrics().rightBearing(run->text.back()));
                break;
            }
        }
        result->width = advance;
    }
    for (int i = 0; i < runs.size(); ++i) {
        for (const QGlyphRun &glyphs : layout.glyphRuns(starts[i], int(runs[i].text.size())))
            result->glyphs.append({glyphs, i});
    }
    return result;
}

// One line shows no more than this many characters on any screen; a longer text (a megabyte
// pasted in) is cut here, with "…", before it is measured or laid out on one line.
constexpr qsizetype lineCharacters = 2048;
// Nor does a wrapped text show more than this many (hundreds of lines on a phone); a longer one
// is cut here before it is laid out, so its layout costs what this many characters cost.
constexpr qsizetype wrappedCharacters = 16384;

// The runs cut, with "…", to their first `most` characters (never between the halves of a pair).
QList<TextSpan::Run> runsUpTo(const QList<TextSpan::Run> &runs, qsizetype most)
{
    qsizetype room = most;
    for (const TextSpan::Run &run : runs)
        room -= run.text.size();
    if (room >= 0)
        return runs;
    QList<TextSpan::Run> out;
    room = most;
    for (const TextSpan::Run &run : runs) {
        if (run.text.size() < room) {
            out.append(run);
            room -= run.text.size();
            continue;
        }
        const qsizetype at = room > 0 && run.text[room - 1].isHighSurrogate() ? room - 1 : room;
        out.append({run.text.first(at) + QChar(0x2026), run.style});
        break;
    }
    return out;
}

// The runs cut to `width` on one line: whole runs while they fit, then the first one that does
// not, elided; "…" alone where not even one character fits before it.
QList<TextSpan::Run> cutRuns(const QList<TextSpan::Run> &runs, qreal width)
{
    QList<TextSpan::Run> cut;
    qreal x = 0;
    for (const TextSpan::Run &run : runs) {
        const QFontMetricsF &metrics = run.style.metrics();
        const qreal advance = metrics.horizontalAdvance(run.text);
        if (x + advance <= width + 0.5) {
            cut.append(run);
            x += advance;
            continue;
        }
        const qreal room = width - x;
        const QString elided = metrics.elidedText(run.text, Qt::ElideRight, std::max<qreal>(0, room));
        const QString shown = elided.isEmpty() && room >= metrics.horizontalAdvance(QChar(0x2026)) ? QString(QChar(0x2026)) : elided;
        if (!shown.isEmpty())
            cut.append({shown, run.style});
        break;
    }
    return cut;
}
} // namespace

void TextBlock::setRuns(QList<TextSpan::Run> runs)
{
    bool sameLayout = runs.size() == m_runs.size();
    for (int i = 0; sameLayout && i < runs.size(); ++i)
        sameLayout = runs[i].text == m_runs[i].text && runs[i].style.sameFace(m_runs[i].style);
    m_runs = std::move(runs);
    if (!sameLayout)
        m_layouts.reset();
}

QString TextBlock::plainText() const
{
    QString out;
    for (const TextSpan::Run &run : m_runs)
        out += run.text;
    return out;
}

TextBlock::Layouts &TextBlock::layouts() const
{
    if (!m_layouts)
        m_layouts = std::make_shared<Layouts>();
    return *m_layouts;
}

const TextBlock::Layout &TextBlock::line() const
{
    Layouts &l = layouts();
    if (!l.line) {
        l.line = layOut(runsUpTo(m_runs, lineCharacters), -1, Qt::AlignLeft);
        ++l.count;
    }
    return *l.line;
}

const TextBlock::Layout &TextBlock::cutTo(qreal width) const
{
    Layouts &l = layouts();
    if (!l.cut || l.cutWidth != width) {
        l.cut = layOut(cutRuns(runsUpTo(m_runs, lineCharacters), width), -1, Qt::AlignLeft);
        l.cutWidth = width;
        ++l.count;
    }
    return *l.cut;
}

const TextBlock::Layout &TextBlock::wrappedTo(qreal width, Qt::Alignment alignment) const
{
    Layouts &l = layouts();
    alignment &= Qt::AlignHorizontal_Mask;
    for (const Wrap &wrap : l.wraps) {
        if (wrap.layout && wrap.width == width && wrap.alignment == alignment)
            return *wrap.layout;
    }
    Wrap &wrap = l.wraps[l.nextWrap];
    l.nextWrap = (l.nextWrap + 1) % int(l.wraps.size());
    wrap = {layOut(runsUpTo(m_runs, wrappedCharacters), std::max<qreal>(0, width), alignment), width, alignment};
    ++l.count;
    return *wrap.layout;
}

QSizeF TextBlock::lineSize() const
{
    const Layout &l = line();
    return {std::ceil(l.width), std::ceil(l.lineHeight())};
}

void TextBlock::draw(QPainter &painter, const Layout &layout, QPointF origin) const
{
    const QPen pen = painter.pen();
    int current = -1;
    for (const Layout::Glyphs &g : layout.glyphs) {
        if (g.run != current) {
            current = g.run;
            painter.setPen(m_runs[current].style.color.value_or(QColor(Qt::black)));
        }
        painter.drawGlyphRun(origin, g.glyphs);
    }
    painter.setPen(pen);
}

qreal TextBlock::paintLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const
{
    const Layout &full = line();
    const Layout &shown = full.width <= rect.width() + 0.5 ? full : cutTo(rect.width());
    qreal x = rect.left();
    if (shown.width < rect.width()) {
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - shown.width) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - shown.width;
    }
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - full.lineHeight()) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - full.lineHeight();
    draw(painter, shown, QPointF(x, top + shown.baselineShift));
    return shown.width;
}

qreal TextBlock::heightForWidth(qreal width) const { return std::ceil(wrappedTo(width, Qt::AlignLeft).height); }

int TextBlock::lineCount(qreal width) const { return wrappedTo(width, Qt::AlignLeft).lines; }

void TextBlock::paintWrapped(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const
{
    draw(painter, wrappedTo(rect.width(), alignment), rect.topLeft());
}

} // namespace tovrik_ui
