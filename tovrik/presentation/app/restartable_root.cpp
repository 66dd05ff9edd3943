/*
 * Owns the provider container and the view built over it, and replaces the two together on a
 * restart. The constructor adds a restart hook to the fixed values, so each container built from
 * them can ask for the next restart. Requests are queued to the event loop, where the view is
 * deleted before the container and build() makes a new pair.
 */
#include "tovrik/presentation/app/restartable_root.h"

#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/presentation/app/my_app.h"

#include <QResizeEvent>

namespace tovrik {

namespace {

class RootRestartHook final : public UiRestartHook {
public:
    explicit RootRestartHook(RestartableRoot *root) : m_root(root) {}
    bool isMounted() const override { return m_root && m_root->isVisible(); }
    void restartUi() override
    {
        if (m_root)
            m_root->restart();
    }

private:
    // Guarded because the hook is shared and may outlive the root: it then reports itself
    // unmounted and restartUi() does nothing.
    QPointer<RestartableRoot> m_root;
};

} // namespace

RestartableRoot::RestartableRoot(std::vector<foundation::ProviderOverride> fixedValues, foundation::ProviderContainer::Observers observers,
                                 QWidget *parent)
    : QWidget(parent), m_fixedValues(std::move(fixedValues)), m_observers(std::move(observers))
{
    setObjectName(QStringLiteral("RestartableRoot"));
    m_fixedValues.push_back(uiRestartHookProvider.overrideWithValue(std::make_shared<RootRestartHook>(this)));
    build();
}

RestartableRoot::~RestartableRoot()
{
    // The views hold subscriptions to the container: they go first.
    delete m_app.data();
}

MyApp *RestartableRoot::app() const
{
    return m_app.data();
}

void RestartableRoot::build()
{
    m_container = std::make_unique<foundation::ProviderContainer>(m_fixedValues, m_observers);
    m_app = new MyApp(*m_container, this);
    m_app->setGeometry(rect());
    // A child made after its parent was shown stays hidden until it is shown itself.
    if (isVisible())
        m_app->show();
}

void RestartableRoot::restart()
{
    if (m_restartQueued)
        return;
    // Further requests made before the queued call runs fold into that one restart.
    m_restartQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before build(), so a restart asked for while building is queued anew rather than
        // dropped.
        m_restartQueued = false;
        ++m_restarts;
        delete m_app.data();
        m_container.reset();
        build();
    }, Qt::QueuedConnection);
}

void RestartableRoot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_app)
        m_app->setGeometry(rect());
}

} // namespace tovrik
