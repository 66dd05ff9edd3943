/*
 * Animates a line of text letter by letter on the shared clock. Showing the widget calls
 * startRun(), which connects onTick(); each tick repaints until runMs() has passed, then a timer
 * waits out the pause and starts the next run. Hiding it calls stop(), which ends run and pause
 * alike. shape() caches the split and measured letters, and letterOffset() derives each lift from
 * the time since m_runStart, so no position is stored per letter.
 */
#include "tovrik_ui/components/feedback/c_animated_text.h"

#include "tovrik_ui/theme/text_styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

namespace {
// Splits at grapheme boundaries, so a base letter and its combining accent move as one. Empty text
// gives an empty list.
QStringList graphemes(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        out.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return out;
}
} // namespace

CAnimatedText::CAnimatedText(const UiText &text, CAnimatedTextType type, std::optional<TextStyle> style, QWidget *parent)
    : KitWidget(parent), m_text(text), m_type(type), m_style(std::move(style)),
      m_clock(AnimationClock::current())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CAnimatedText::style() const
{
    TextStyle s = m_style.value_or(AppTextStyles::regular14());
    if (!s.color)
        s.color = scheme().textPrimary;
    return s;
}

const CAnimatedText::Shape &CAnimatedText::shape() const
{
    const QString text = textOf(m_text);
    const TextStyle s = style();
    // A change of colour alone keeps the measured letters and only replaces the style; another
    // text or face rebuilds everything.
    if (text == m_shape.text && s.sameFace(m_shape.style)) {
        m_shape.style = s;
        return m_shape;
    }
    m_shape = Shape{text, s, graphemes(text), {}, {}};
    const QFontMetricsF &metrics = s.metrics();
    QString before;
    for (const QString &letter : m_shape.letters) {
        // Each letter sits where it sits in the whole line, so kerning is kept.
        m_shape.x.append(metrics.horizontalAdvance(before));
        m_shape.blocks.append(TextBlock(letter, s));
        before += letter;
    }
    return m_shape;
}

int CAnimatedText::runMs() const
{
    const qsizetype letters = shape().letters.size();
    // The last letter starts after all the steps before it: 5 letters take 4 × 150 + 300 = 900 ms.
    return letters == 0 ? 0 : static_cast<int>(letters - 1) * stepMs + letterMs;
}

qreal CAnimatedText::amplitude() const { return std::round(style().size * 0.25); }

qreal CAnimatedText::letterOffset(int index) const
{
    if (!m_running || !m_clock || index < 0 || index >= shape().letters.size())
        return 0;
    // Letter 2 starts 300 ms into the run; at 450 ms u is 0.5 and it stands at its full height.
    // Outside 0 to 1 the sine would push letters below the line, so they rest at 0.
    const qreal u = (m_clock->now() - m_runStart - index * stepMs) / qreal(letterMs);
    if (u <= 0 || u >= 1)
        return 0;
    return -amplitude() * std::sin(std::numbers::pi * u);
}

QSize CAnimatedText::sizeHint() const
{
    const QFontMetricsF &metrics = style().metrics();
    // toSize() rounds to the nearest pixel and could cut a fraction off the width; the extra pixel
    // makes up for it.
    return QSizeF(metrics.horizontalAdvance(text()), metrics.height() + amplitude()).toSize() + QSize(1, 0);
}

void CAnimatedText::startRun()
{
    if (!m_clock || shape().letters.isEmpty())
        return;
    m_runStart = m_clock->now();
    m_running = true;
    // A connection still in place is reused, so one tick never arrives twice.
    if (!m_tick)
        m_tick = connect(m_clock, &AnimationClock::tick, this, &CAnimatedText::onTick);
    update();
}

void CAnimatedText::stop()
{
    m_running = false;
    disconnect(m_tick);
    m_tick = {};
    if (m_pause)
        m_pause->cancel();
    m_pause.reset();
}

void CAnimatedText::onTick(qint64 now)
{
    if (now - m_runStart >= runMs()) {
        // The run is over: rest, then run again.
        stop();
        m_pause = m_clock->singleShot(pauseMs, this, [this] { startRun(); });
    }
    update();
}

void CAnimatedText::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // A run or pause already under way is left alone; after hiding, both are gone and the wave
    // starts from the first letter.
    if (!m_running && !m_pause)
        startRun();
}

void CAnimatedText::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    stop();
}

void CAnimatedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Shape &sh = shape();
    const qreal lineHeight = sh.style.metrics().height();
    for (int i = 0; i < sh.blocks.size(); ++i) {
        TextBlock letter = sh.blocks[i];
        letter.setText(sh.letters[i], sh.style); // the colour of now; the layout is kept
        // Resting letters sit one amplitude below the top, so a fully raised one just reaches 0.
        letter.paintLine(painter, QRectF(sh.x[i], amplitude() + letterOffset(i), width(), lineHeight), Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace tovrik_ui
