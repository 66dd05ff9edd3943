#include "tovrik_ui/animation/c_entry_wrapper.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CEntryWrapper::CEntryWrapper(QWidget *child, CEntryType type, int delayMs, int durationMs, bool enabled, QWidget *parent)
    : QWidget(parent), child_(child), type_(type), delayMs_(delayMs), animation_(durationMs, curves::easeOutCubic)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!enabled)
        return;
    effect_ = new TransformEffect(this);
    setGraphicsEffect(effect_);
    apply(0);
    connect(&animation_, &TimedAnimation::valueChanged, this, &CEntryWrapper::apply);
    connect(&animation_, &TimedAnimation::finished, this, [this] {
        // At rest the child draws directly again.
        setGraphicsEffect(nullptr);
        effect_ = nullptr;
    });
}

void CEntryWrapper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (effect_ && !started_) {
        started_ = true;
        animation_.start(delayMs_);
    }
}

void CEntryWrapper::apply(qreal t)
{
    if (!effect_)
        return;
    effect_->setOpacity(t);
    effect_->setScale(type_ == CEntryType::fadeScale ? 0.95 + 0.05 * t : 1.0);
    effect_->setOffset(type_ == CEntryType::fadeUp ? QPointF(0, 0.2 * (1 - t)) : QPointF());
}

} // namespace tovrik_ui
