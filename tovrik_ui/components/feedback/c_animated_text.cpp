#include "tovrik_ui/components/feedback/c_animated_text.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <numbers>

namespace tovrik_ui {

namespace {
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

CAnimatedText::CAnimatedText(const QString &text, CAnimatedTextType type, std::optional<TextStyle> style, QWidget *parent)
    : QWidget(parent), m_text(text), m_letters(graphemes(text)), m_type(type), m_style(std::move(style)),
      m_clock(AnimationClock::current())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CAnimatedText::style() const
{
    TextStyle s = m_style.value_or(AppTextStyles::regular14());
    if (!s.color)
        s.color = AppTheme::of(this).textPrimary;
    return s;
}

int CAnimatedText::runMs() const { return m_letters.isEmpty() ? 0 : static_cast<int>(m_letters.size() - 1) * stepMs + letterMs; }

qreal CAnimatedText::amplitude() const { return std::round(style().size * 0.25); }

qreal CAnimatedText::letterOffset(int index) const
{
    if (!m_running || !m_clock || index < 0 || index >= m_letters.size())
        return 0;
    const qreal u = (m_clock->now() - m_runStart - index * stepMs) / qreal(letterMs);
    if (u <= 0 || u >= 1)
        return 0;
    return -amplitude() * std::sin(std::numbers::pi * u);
}

QSize CAnimatedText::sizeHint() const
{
    const QFontMetricsF metrics(style().font());
    return QSizeF(metrics.horizontalAdvance(m_text), metrics.height() + amplitude()).toSize() + QSize(1, 0);
}

void CAnimatedText::startRun()
{
    if (!m_clock || m_letters.isEmpty())
        return;
    m_runStart = m_clock->now();
    m_running = true;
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
    QWidget::showEvent(event);
    if (!m_running && !m_pause)
        startRun();
}

void CAnimatedText::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    stop();
}

void CAnimatedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle s = style();
    const QFont font = s.font();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(*s.color);
    // Each letter sits where it sits in the whole line (so kerning is kept), lifted by its wave.
    const qreal baseline = amplitude() + metrics.ascent();
    QString before;
    for (int i = 0; i < m_letters.size(); ++i) {
        painter.drawText(QPointF(metrics.horizontalAdvance(before), baseline + letterOffset(i)), m_letters[i]);
        before += m_letters[i];
    }
}

} // namespace tovrik_ui
