/*
 * Stacks keyed children in one layout and moves between them with a single linear animation. Its
 * value t goes to the current layer and 1 - t to the outgoing one, and its finished signal removes
 * the outgoing layer. Each layer turns that progress into its own transform.
 */
#include "tovrik_ui/animation/c_animated_switcher.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/animation/timed_animation.h"

#include <QStackedLayout>

namespace tovrik_ui {

// A child drawn at a point of the transition (0: gone, 1: at rest).
class CAnimatedSwitcher::Layer : public MotionWrapper {
public:
    explicit Layer(QWidget *child) : MotionWrapper(child) {}
    // Only the scale is eased: at t = 0.5 the curve gives 0.875, so the scale is about 0.994.
    void setProgress(qreal t) { setTransform({t, 0.95 + 0.05 * curves::easeOutCubic(t), {}}); }
};

CAnimatedSwitcher::CAnimatedSwitcher(int durationMs, QWidget *parent)
    : QWidget(parent), m_duration(durationMs), m_stack(new QStackedLayout(this)),
      m_animation(new TimedAnimation(durationMs, [](qreal t) { return t; }, this))
{
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->setContentsMargins(0, 0, 0, 0);
    connect(m_animation, &TimedAnimation::valueChanged, this, [this](qreal t) {
        if (m_current)
            m_current->setProgress(t);
        if (m_outgoing)
            m_outgoing->setProgress(1 - t);
    });
    connect(m_animation, &TimedAnimation::finished, this, &CAnimatedSwitcher::finishOutgoing);
}

QWidget *CAnimatedSwitcher::child() const
{
    return m_current ? m_current->child() : nullptr;
}

bool CAnimatedSwitcher::isSwitching() const
{
    return m_animation->isRunning();
}

void CAnimatedSwitcher::setChild(const QString &key, QWidget *child)
{
    auto *layer = new Layer(child);
    // The first child has nothing to replace, so it appears at rest whatever its key.
    const bool animate = m_current && key != m_key;
    if (!animate) {
        // The same key (or the first child): replaced in place, keeping a running transition.
        if (m_current) {
            // Taking over the running progress keeps a child swapped in mid-transition from
            // jumping to its rest state.
            layer->setProgress(m_animation->isRunning() ? m_animation->progress() : 1);
            m_stack->removeWidget(m_current);
            m_current->deleteLater();
        }
    } else {
        // Only one layer can be outgoing, so a new key arriving mid-transition drops the one still
        // leaving.
        finishOutgoing();
        m_outgoing = m_current;
        layer->setProgress(0);
    }
    m_key = key;
    m_current = layer;
    m_stack->addWidget(layer);
    m_stack->setCurrentWidget(layer);  // on top
    if (animate)
        m_animation->start();
    updateGeometry();
}

void CAnimatedSwitcher::finishOutgoing()
{
    if (m_outgoing) {
        m_stack->removeWidget(m_outgoing);
        m_outgoing->deleteLater();
        m_outgoing = nullptr;
    }
    // While the animation runs, the current layer keeps its partial progress.
    if (m_current && !m_animation->isRunning())
        m_current->setProgress(1);
    updateGeometry();
}

} // namespace tovrik_ui
