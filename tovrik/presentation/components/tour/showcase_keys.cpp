/*
 * Keeps, for each key, the views that carry it in order of attachment, and defines the tour's keys
 * and their order. ThemedShowcase attaches and detaches itself, while the tour asks for the
 * current view.
 */
#include "tovrik/presentation/components/tour/showcase_keys.h"

#include "tovrik/presentation/components/tour/themed_showcase.h"

namespace tovrik {

ThemedShowcase *ShowcaseKey::currentView() const
{
    m_views.removeAll(nullptr);
    // Searches from the end because attach() appends: with views A, B, C and C hidden, B is
    // returned.
    for (qsizetype i = m_views.size() - 1; i >= 0; --i) {
        if (m_views[i]->isVisible())
            return m_views[i];
    }
    return m_views.isEmpty() ? nullptr : m_views.last().data();
}

void ShowcaseKey::attach(ThemedShowcase *view) const
{
    m_views.removeAll(nullptr);
    m_views.append(view);
}

void ShowcaseKey::detach(ThemedShowcase *view) const
{
    // Called from the view's destructor, where its QPointer is not yet null, so the view is
    // removed by address.
    m_views.removeAll(view);
    m_views.removeAll(nullptr);
}

const ShowcaseKey &ShowcaseKeys::fabButton()
{
    static const ShowcaseKey key(QStringLiteral("showcase_fab"));
    return key;
}

const ShowcaseKey &ShowcaseKeys::searchInput()
{
    static const ShowcaseKey key(QStringLiteral("showcase_search"));
    return key;
}

const ShowcaseKey &ShowcaseKeys::itemCard()
{
    static const ShowcaseKey key(QStringLiteral("showcase_item"));
    return key;
}

const ShowcaseKey &ShowcaseKeys::moreMenu()
{
    static const ShowcaseKey key(QStringLiteral("showcase_more_menu"));
    return key;
}

const ShowcaseKey &ShowcaseKeys::tourComplete()
{
    static const ShowcaseKey key(QStringLiteral("showcase_complete"));
    return key;
}

QList<const ShowcaseKey *> ShowcaseKeys::itemsPageTourKeys()
{
    // The keys are function-local statics, so these addresses stay the same on every call.
    return {&fabButton(), &searchInput(), &itemCard(), &moreMenu(), &tourComplete()};
}

} // namespace tovrik
