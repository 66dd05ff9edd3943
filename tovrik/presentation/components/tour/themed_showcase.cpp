#include "tovrik/presentation/components/tour/themed_showcase.h"

#include "tovrik/presentation/components/tour/showcase_keys.h"

#include <QVBoxLayout>

namespace tovrik {

ThemedShowcase::ThemedShowcase(const ShowcaseKey &key, tovrik_ui::UiText title, tovrik_ui::UiText description, QWidget *child,
                               qreal radius, QWidget *parent)
    : QWidget(parent), m_key(key), m_title(std::move(title)), m_description(std::move(description)), m_radius(radius), m_child(child)
{
    setObjectName(key.debugLabel());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    setSizePolicy(child ? child->sizePolicy() : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_key.attach(this);
}

ThemedShowcase::~ThemedShowcase()
{
    m_key.detach(this);
}

} // namespace tovrik
