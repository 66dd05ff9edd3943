/*
 * Holds two lines at once, the current one and the one it replaced, and cross-fades them with a
 * single animation value. setDelta moves the current text and delta into the previous pair, stores
 * the new ones and restarts the animation. Each change of the value asks for a repaint, and
 * paintEvent draws both lines from it.
 */
#include "tovrik/presentation/dialogs/sheets/components/count_delta_line.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/curves.h"

#include <QPainter>

#include <cstdlib>

namespace tovrik {

using namespace tovrik_ui;

namespace {

TextStyle lineStyle(const CustomColorScheme &s, int delta) { return AppTextStyles::bold16().copyWith(delta > 0 ? s.green : s.red); }

} // namespace

CountDeltaLine::CountDeltaLine(int delta, QWidget *parent)
    : KitWidget(parent), m_delta(delta), m_line(lineFor(delta)), m_switch(switchMs, &curves::easeOutCubic)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&m_switch, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_switch.finish();
}

UiText CountDeltaLine::lineFor(int delta)
{
    if (delta > 0)
        return localised([delta](const Translations &t) { return t.increasedBy(delta); });
    if (delta < 0)
        return localised([delta](const Translations &t) { return t.decreasedBy(-delta); });
    return {};
}

void CountDeltaLine::setDelta(int delta)
{
    // An equal delta returns early, so a switch already under way is not restarted.
    if (delta == m_delta)
        return;
    // Saved before being overwritten; the old delta goes along with its text because it decides
    // the fading line's colour.
    m_previousDelta = m_delta;
    m_previous = m_line;
    m_delta = delta;
    m_line = ShownText(lineFor(delta));
    m_switch.start();
    update();
}

QString CountDeltaLine::text() const { return textOf(m_line.text()); }

QSize CountDeltaLine::sizeHint() const
{
    return {0, int(std::ceil(AppTextStyles::bold16().metrics().height()))};
}

void CountDeltaLine::paintLine(QPainter &painter, ShownText &line, int delta, qreal opacity, qreal shift)
{
    if (delta == 0 || opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(opacity);
    line.block(texts(), lineStyle(scheme(), delta)).paintLine(painter, QRectF(rect()).translated(0, shift), Qt::AlignCenter);
    painter.restore();
}

void CountDeltaLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal t = m_switch.value();
    const qreal slide = slideFraction * height();
    // An increase comes from above, a decrease from below.
    const qreal from = m_delta > 0 ? -slide : slide;
    paintLine(painter, m_previous, m_previousDelta, 1 - t, 0);
    // At height 20 and delta 3, `from` is -6: halfway (t = 0.5) the new line stands 3 above its
    // place.
    paintLine(painter, m_line, m_delta, t, from * (1 - t));
}

} // namespace tovrik
