/*
 * Swaps count-keyed content by stacking two layers and scaling them in opposite directions from
 * one timer. setCount(), rebuild() and showCount() all lead to present(), which alone creates
 * layers and decides whether the old one shrinks away or goes at once. The subclasses supply only
 * a builder and the values it reads, which they must store before asking for a build.
 */
#include "tovrik/presentation/components/scanner/animated_counters.h"

#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/cards/check_mark.h"
#include "tovrik_ui/components/extra/c_chip.h"

#include <QStackedLayout>

#include <algorithm>

namespace tovrik {

using namespace tovrik_ui;

// One content of the switcher, drawn scaled about its centre while it switches.
class CountSwitcher::Layer : public MotionWrapper {
public:
    explicit Layer(QWidget *content) : MotionWrapper(content) {}
    void setScale(qreal scale)
    {
        MotionTransform motion;
        motion.scale = scale;
        setTransform(motion);
    }
};

// The timer runs linearly, since each layer applies its own curve to the same `t`.
CountSwitcher::CountSwitcher(Build build, qint64 count, QWidget *parent)
    : QWidget(parent), m_build(std::move(build)), m_count(count), m_stack(new QStackedLayout(this)),
      m_animation(new TimedAnimation(switchMs, [](qreal t) { return t; }, this))
{
    m_stack->setStackingMode(QStackedLayout::StackAll);
    connect(m_animation, &TimedAnimation::valueChanged, this, [this](qreal t) {
        if (m_current)
            m_current->setScale(CheckMark::elasticOut(t));
        // At t = 0.4 the old layer is at scale 0.6; the lower bound keeps the scale from turning
        // negative.
        if (m_outgoing)
            m_outgoing->setScale(std::max<qreal>(0, 1 - t));
    });
    connect(m_animation, &TimedAnimation::finished, this, [this] {
        if (m_current)
            m_current->setScale(1);
        // The QPointer clears itself on deletion, so later ticks skip the old layer.
        delete m_outgoing.data();
    });
}

void CountSwitcher::setCount(qint64 count)
{
    if (count == m_count)
        return;
    m_count = count;
    present(m_build(count), true);
}

void CountSwitcher::rebuild()
{
    present(m_build(m_count), false);
}

void CountSwitcher::showCount(qint64 count)
{
    // New wording for an unchanged count is replaced without a switch, while going from 3 to 4
    // animates.
    if (count == m_count)
        rebuild();
    else
        setCount(count);
}

QWidget *CountSwitcher::content() const
{
    return m_current ? m_current->child() : nullptr;
}

bool CountSwitcher::isSwitching() const
{
    return m_animation->isRunning();
}

void CountSwitcher::present(QWidget *content, bool animated)
{
    // A count arriving during a switch drops the layer still shrinking, so no more than two are
    // ever stacked.
    delete m_outgoing.data();
    if (animated) {
        m_outgoing = m_current;
    } else {
        // Stopped first, or a switch still running would go on scaling the replacement layer.
        m_animation->stop();
        delete m_current.data();
    }
    m_current = new Layer(content);
    m_stack->addWidget(m_current);
    m_current->raise();
    if (animated) {
        // Starts at nothing so the new content does not flash at full size before the first tick.
        m_current->setScale(0);
        m_animation->start();
    }
}

// The builder reads `m_text`, which does not exist yet while the base constructor runs. The base
// therefore only stores the builder, and rebuild() makes the first chip once the text is set.
AnimatedScannedCountChip::AnimatedScannedCountChip(UiText text, qint64 count, QWidget *parent)
    : CountSwitcher([this](qint64) { return new CChip(CChipType::big, m_text); }, count, parent)
{
    m_text = std::move(text);
    rebuild();
}

void AnimatedScannedCountChip::setValue(UiText text, qint64 count)
{
    // Stored first because the build started by showCount() reads it.
    m_text = std::move(text);
    showCount(count);
}

AnimatedCountText::AnimatedCountText(qint64 count, TextStyleBuilder style, QWidget *parent)
    : CountSwitcher([style](qint64 n) { return TextSpanView::plain(UiText(QString::number(n)), style); }, count, parent)
{
    rebuild();
}

AnimatedCountChip::AnimatedCountChip(UiText text, qint64 count, IconData icon, std::optional<QColor> color, QWidget *parent)
    : CountSwitcher([this](qint64) { return new CChip(CChipType::big, m_text, m_icon, m_color); }, count, parent)
{
    // All three members feed the builder, so they are set before the first build.
    m_text = std::move(text);
    m_icon = icon;
    m_color = color;
    rebuild();
}

void AnimatedCountChip::setValue(UiText text, qint64 count)
{
    m_text = std::move(text);
    showCount(count);
}

} // namespace tovrik
