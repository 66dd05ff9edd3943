/*
 * Wraps a list element in an entry animation whose delay grows with its index: 240 ms at index 3,
 * capped at 300 from index 4.
 */
#include "tovrik_ui/animation/c_animated_list_builder.h"

#include "tovrik_ui/animation/c_animation_config.h"

namespace tovrik_ui {

CEntryWrapper *CAnimatedListBuilder::buildItem(QWidget *child, int index, QWidget *parent) const
{
    auto *wrapper = new CEntryWrapper(child, m_type, CAnimationConfig::calculateStaggerDelay(index),
                                      CEntryWrapper::defaultDurationMs, true, parent);
    wrapper->setObjectName(QStringLiteral("entry_%1").arg(index));
    return wrapper;
}

} // namespace tovrik_ui
