/*
 * Shows a styled text whose runs are built on demand. Size hints and painting all go through
 * block(), which rebuilds the runs when the builder, scheme or texts have changed. Wrapped text
 * also passes through shownAt(), which swaps in a shortened copy when the line limit is exceeded.
 * The setters only drop what is stale and ask for a new layout or paint.
 */
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik_ui {

TextSpanView::TextSpanView(TextSpanBuilder builder, bool wrap, QWidget *parent)
    : KitWidget(parent), m_builder(std::move(builder)), m_wrap(wrap)
{
    if (wrap) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

// The style builder is captured, not its result, so the style is asked for again whenever the runs
// are rebuilt for another scheme.
TextSpanView *TextSpanView::plain(const UiText &text, TextStyleBuilder style, bool wrap, QWidget *parent)
{
    return new TextSpanView([text, style](const CustomColorScheme &s) { return TextSpan{text, style(s), {}}; }, wrap, parent);
}

void TextSpanView::setBuilder(TextSpanBuilder builder)
{
    m_builder = std::move(builder);
    m_built = false;
    updateGeometry();
    update();
}

void TextSpanView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextSpanView::setMaxLines(int maxLines)
{
    m_maxLines = maxLines;
    // The kept cut is matched by width and runs, not by limit, so a new limit has to discard it;
    // no real width equals -1.
    m_cutWidth = -1;
    updateGeometry();
    update();
}

namespace {

// The first `length` characters of the runs followed by "…" (in the style of the last one kept),
// trailing blanks dropped before it.
QList<TextSpan::Run> cutRuns(const QList<TextSpan::Run> &runs, qsizetype length)
{
    QList<TextSpan::Run> cut;
    for (const TextSpan::Run &run : runs) {
        if (length <= 0)
            break;
        cut.append({run.text.left(length), run.style});
        // Reaches zero or below once a run was cut short, which ends the loop: 5 characters of
        // runs 3 and 4 long keep 3 and 2.
        length -= run.text.size();
    }
    while (!cut.isEmpty()) {
        QString &text = cut.last().text;
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (!text.isEmpty())
            break;
        // The last remaining run is kept even when emptied, so the "…" has its style.
        if (cut.size() == 1)
            break;
        cut.removeLast();
    }
    if (cut.isEmpty())
        cut.append({QString(), runs.isEmpty() ? TextStyle{} : runs.first().style});
    cut.last().text += QChar(0x2026);
    return cut;
}

} // namespace

const TextBlock &TextSpanView::shownAt(qreal width) const
{
    const TextBlock &whole = block();
    if (!m_wrap || m_maxLines <= 0 || whole.lineCount(width) <= m_maxLines)
        return whole;
    if (m_cutWidth == width && m_cutFrom == whole.runs())
        return m_cut;
    // The longest start of the text that, with "…", still fits the lines.
    qsizetype total = 0;
    for (const TextSpan::Run &run : whole.runs())
        total += run.text.size();
    // Halves the gap between a length that fits and one that does not. The whole text is known to
    // be too long; 0 is taken to fit untested and gives a bare "…". With 10 characters of which 6
    // fit, it tries 5, 7, 6 and stops at 6.
    qsizetype fits = 0, tooLong = total;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        TextBlock probe;
        probe.setRuns(cutRuns(whole.runs(), middle));
        if (probe.lineCount(width) <= m_maxLines)
            fits = middle;
        else
            tooLong = middle;
    }
    m_cut.setRuns(cutRuns(whole.runs(), fits));
    m_cutWidth = width;
    m_cutFrom = whole.runs();
    return m_cut;
}

const TextBlock &TextSpanView::block() const
{
    const CustomColorScheme &s = scheme();
    const TextTable &t = texts();
    // Schemes are compared by address, texts by value. A missing builder gives no runs.
    if (!m_built || m_builtScheme != &s || !(m_builtTexts == t)) {
        m_block.setRuns(m_builder ? m_builder(s).flatten(s.textStyles.regular14Primary(), t) : QList<TextSpan::Run>{});
        m_builtScheme = &s;
        m_builtTexts = t;
        m_built = true;
    }
    return m_block;
}

QString TextSpanView::plainText() const { return block().plainText(); }

QSize TextSpanView::sizeHint() const { return block().lineSize().toSize(); }

QSize TextSpanView::minimumSizeHint() const
{
    const QSize line = sizeHint();
    // A single line may shrink to nothing, as it is cut to fit; a wrapped one asks for 40 at most.
    return {m_wrap ? std::min(line.width(), 40) : 0, line.height()};
}

// Measures the same block that paintEvent draws, so the height allows for the line limit.
int TextSpanView::heightForWidth(int width) const { return static_cast<int>(shownAt(width).heightForWidth(width)); }

void TextSpanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_wrap)
        shownAt(width()).paintWrapped(painter, rect(), m_alignment & Qt::AlignHorizontal_Mask);
    else
        block().paintLine(painter, rect(), m_alignment);
}

} // namespace tovrik_ui
