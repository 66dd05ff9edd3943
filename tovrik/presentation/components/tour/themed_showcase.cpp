/*
 * Wraps a child widget and registers the wrapper with its key from construction to destruction,
 * which is how the tour finds it.
 */
#include "tovrik/presentation/components/tour/themed_showcase.h"

#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

ThemedShowcase::ThemedShowcase(const ShowcaseKey &key, tovrik_ui::UiText title, tovrik_ui::UiText description, QWidget *child,
                               qreal radius, QWidget *parent)
    : QWidget(parent), m_key(key), m_title(std::move(title)), m_description(std::move(description)), m_radius(radius), m_child(child)
{
    setObjectName(key.debugLabel());
    tovrik_ui::Column{child}.attachTo(this);
    // Taking over the child's policy lets a surrounding layout treat the wrapper as it would the
    // child.
    setSizePolicy(child ? child->sizePolicy() : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_key.attach(this);
}

ThemedShowcase::~ThemedShowcase()
{
    m_key.detach(this);
}

} // namespace tovrik
