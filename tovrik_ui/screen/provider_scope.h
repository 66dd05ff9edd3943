#pragma once

#include "foundation/providers/provider_container.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace tovrik_ui {

// The provider container of a widget tree, found through the ancestors as the theme is. The root
// view places the application's container on its root; a nested scope placed on a subtree (the
// feature tour's demo data, a test's fakes) carries overrides of its own: its container is made,
// on first use, as a child of the container found above the subtree, so everything it does not
// override comes from there. Main thread only.
class ProviderScope : public QObject {
    Q_OBJECT
public:
    // Places `container` (kept by the caller, outliving the tree) on `root`.
    static ProviderScope *install(QWidget *root, foundation::ProviderContainer &container);
    // Places a nested scope with `overrides` on `subtree`.
    static ProviderScope *installNested(QWidget *subtree, std::vector<foundation::ProviderOverride> overrides);

    // The container of the nearest scope above or on `widget`; null when there is none.
    static foundation::ProviderContainer *containerOf(const QWidget *widget);
    // The same for a widget that must have one: a widget outside every scope is a programming
    // error (ORDOVA_ASSERT).
    static foundation::ProviderContainer &of(const QWidget *widget);

    ~ProviderScope() override;

private:
    ProviderScope(QWidget *owner, foundation::ProviderContainer *shared, std::vector<foundation::ProviderOverride> overrides);
    foundation::ProviderContainer *container();
    // Lets go of the nested container (and first of those nested in it).
    void release();

    QWidget *m_owner;
    foundation::ProviderContainer *m_shared = nullptr;
    std::vector<foundation::ProviderOverride> m_overrides;
    std::unique_ptr<foundation::ProviderContainer> m_nested;
    QList<QPointer<ProviderScope>> m_dependents;
};

} // namespace tovrik_ui
