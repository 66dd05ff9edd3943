#include "tovrik_ui/animation/c_entry_wrapper.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CEntryWrapper::CEntryWrapper(QWidget *child, CEntryType type, int delayMs, int durationMs, bool enabled, QWidget *parent)
    : QWidget(parent), m_child(child), m_type(type), m_delayMs(delayMs), m_animation(durationMs, curves::easeOutCubic)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!enabled)
        return;
    m_effect = new TransformEffect(this);
    setGraphicsEffect(m_effect);
    apply(0);
    connect(&m_animation, &TimedAnimation::valueChanged, this, &CEntryWrapper::apply);
    connect(&m_animation, &TimedAnimation::finished, this, [this] {
        // At rest the child draws directly again.
        setGraphicsEffect(nullptr);
        m_effect = nullptr;
    });
}

void CEntryWrapper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_effect && !m_started) {
        m_started = true;
        m_animation.start(m_delayMs);
    }
}

void CEntryWrapper::apply(qreal t)
{
    if (!m_effect)
        return;
    m_effect->setOpacity(t);
    m_effect->setScale(m_type == CEntryType::fadeScale ? 0.95 + 0.05 * t : 1.0);
    m_effect->setOffset(m_type == CEntryType::fadeUp ? QPointF(0, 0.2 * (1 - t)) : QPointF());
}

} // namespace tovrik_ui
