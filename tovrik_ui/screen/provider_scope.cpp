/*
 * Ties provider containers to widgets through a map from owner to scope, searched upwards from the
 * asking widget. A scope either hands out a shared container or makes a nested one over the scope
 * above it on first use. Each scope records the scopes nested on it, so containers are released
 * from the innermost outwards.
 */
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/checks.h"

#include <QHash>
#include <QWidget>

#include <stdexcept>

namespace tovrik_ui {

namespace {
QHash<const QWidget *, ProviderScope *> &scopes()
{
    static QHash<const QWidget *, ProviderScope *> map;
    return map;
}

ProviderScope *scopeAbove(const QWidget *widget)
{
    const auto &map = scopes();
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (ProviderScope *scope = map.value(w))
            return scope;
    }
    return nullptr;
}
} // namespace

ProviderScope::ProviderScope(QWidget *owner, foundation::ProviderContainer *shared, std::vector<foundation::ProviderOverride> overrides)
    : QObject(owner), m_owner(owner), m_shared(shared), m_overrides(std::move(overrides))
{
    // One scope per owner: the old one goes first, taking its map entry and the containers nested
    // on it along. Deleting null does nothing.
    delete scopes().value(owner);
    scopes().insert(owner, this);
}

ProviderScope::~ProviderScope()
{
    release();
    // The entry is removed only if it still points here, so another scope's entry under the same
    // owner is kept.
    if (scopes().value(m_owner) == this)
        scopes().remove(m_owner);
}

ProviderScope *ProviderScope::install(QWidget *root, foundation::ProviderContainer &container)
{
    return new ProviderScope(root, &container, {});
}

ProviderScope *ProviderScope::installNested(QWidget *subtree, std::vector<foundation::ProviderOverride> overrides)
{
    return new ProviderScope(subtree, nullptr, std::move(overrides));
}

foundation::ProviderContainer *ProviderScope::container()
{
    if (m_shared)
        return m_shared;
    if (!m_nested) {
        // The search starts at the owner's parent; starting at the owner would find this same
        // scope and recurse without end.
        ProviderScope *above = scopeAbove(m_owner->parentWidget());
        foundation::ProviderContainer *parent = above ? above->container() : nullptr;
        // The failure is not remembered, so a later call succeeds once the owner sits below a
        // scope.
        if (!parent)
            return nullptr;
        m_nested = std::make_unique<foundation::ProviderContainer>(*parent, m_overrides);
        // Registered so that release() of the scope above reaches this container first.
        above->m_dependents.append(this);
    }
    return m_nested.get();
}

// With A above B above C, releasing A calls B, which calls C, so C's container goes before B's. A
// released scope that lives on makes a new container at the next container() call.
void ProviderScope::release()
{
    // A nested container must go before the container it was made over.
    for (const QPointer<ProviderScope> &dependent : std::as_const(m_dependents)) {
        // Null when the dependent scope has already been destroyed.
        if (dependent)
            dependent->release();
    }
    m_dependents.clear();
    m_nested.reset();
}

foundation::ProviderContainer *ProviderScope::containerOf(const QWidget *widget)
{
    ProviderScope *scope = scopeAbove(widget);
    return scope ? scope->container() : nullptr;
}

foundation::ProviderContainer &ProviderScope::of(const QWidget *widget)
{
    foundation::ProviderContainer *container = containerOf(widget);
    ORDOVA_ASSERT(container, "ProviderScope::of: the widget sits in no provider scope");
    if (!container)
        std::terminate(); // builds without checks: a programming error still stops here, not at a null container
    return *container;
}

} // namespace tovrik_ui
