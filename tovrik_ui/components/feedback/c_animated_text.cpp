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
    : QWidget(parent), text_(text), letters_(graphemes(text)), type_(type), style_(std::move(style)),
      clock_(AnimationClock::current())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TextStyle CAnimatedText::style() const
{
    TextStyle s = style_.value_or(AppTextStyles::regular14());
    if (!s.color)
        s.color = AppTheme::of(this).textPrimary;
    return s;
}

int CAnimatedText::runMs() const { return letters_.isEmpty() ? 0 : static_cast<int>(letters_.size() - 1) * stepMs + letterMs; }

qreal CAnimatedText::amplitude() const { return std::round(style().size * 0.25); }

qreal CAnimatedText::letterOffset(int index) const
{
    if (!running_ || !clock_ || index < 0 || index >= letters_.size())
        return 0;
    const qreal u = (clock_->now() - runStart_ - index * stepMs) / qreal(letterMs);
    if (u <= 0 || u >= 1)
        return 0;
    return -amplitude() * std::sin(std::numbers::pi * u);
}

QSize CAnimatedText::sizeHint() const
{
    const QFontMetricsF metrics(style().font());
    return QSizeF(metrics.horizontalAdvance(text_), metrics.height() + amplitude()).toSize() + QSize(1, 0);
}

void CAnimatedText::startRun()
{
    if (!clock_ || letters_.isEmpty())
        return;
    runStart_ = clock_->now();
    running_ = true;
    if (!tick_)
        tick_ = connect(clock_, &AnimationClock::tick, this, &CAnimatedText::onTick);
    update();
}

void CAnimatedText::stop()
{
    running_ = false;
    disconnect(tick_);
    tick_ = {};
    if (pause_)
        pause_->cancel();
    pause_.reset();
}

void CAnimatedText::onTick(qint64 now)
{
    if (now - runStart_ >= runMs()) {
        // The run is over: rest, then run again.
        stop();
        pause_ = clock_->singleShot(pauseMs, this, [this] { startRun(); });
    }
    update();
}

void CAnimatedText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!running_ && !pause_)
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
    for (int i = 0; i < letters_.size(); ++i) {
        painter.drawText(QPointF(metrics.horizontalAdvance(before), baseline + letterOffset(i)), letters_[i]);
        before += letters_[i];
    }
}

} // namespace tovrik_ui
