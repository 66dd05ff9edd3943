/*
 * Runs a callback once, at a view's first Show event, and keeps the subscriptions it returns for
 * as long as the view, its parent, lives.
 */
#include "tovrik/presentation/components/create_items/show_binding.h"

#include "tovrik_ui/screen/provider_scope.h"

#include <QEvent>
#include <QWidget>

namespace tovrik {

ShowBinding::ShowBinding(QWidget *view, Attach attach) : QObject(view), m_attach(std::move(attach)) { view->installEventFilter(this); }

void ShowBinding::bind(QWidget *view, Attach attach) { new ShowBinding(view, std::move(attach)); }

bool ShowBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && m_attach) {
        const Attach attach = std::move(m_attach);
        // A moved-from std::function has an unspecified state, so it is cleared by hand.
        m_attach = nullptr;
        watched->removeEventFilter(this);
        m_subscriptions = attach(tovrik_ui::ProviderScope::of(static_cast<QWidget *>(watched)));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovrik
