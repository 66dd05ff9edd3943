#pragma once

#include "foundation/providers/provider_subscription.h"

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace foundation {
class ProviderContainer;
}

namespace tovrik {

// Ties a view that takes values to providers: the first time the view is shown (when it has
// found its container through its ancestors), `attach` reads the current values into it and
// answers the subscriptions that keep it up to date; they end with the view.
class ShowBinding : public QObject {
public:
    using Attach = std::function<std::vector<foundation::ProviderSubscription>(foundation::ProviderContainer &container)>;

    static void bind(QWidget *view, Attach attach);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ShowBinding(QWidget *view, Attach attach);

    Attach m_attach;
    std::vector<foundation::ProviderSubscription> m_subscriptions;
};

} // namespace tovrik
