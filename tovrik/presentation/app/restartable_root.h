#pragma once

#include "foundation/providers/provider_container.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tovrik {

class MyApp;

// The restartable scope above everything: it makes the provider container from start-up's fixed
// values and its observers, and the root view over it. A restart (the logout does one) throws the
// view tree and the container away and builds both again from the same values. It also gives the
// container the hook to ask for that restart (uiRestartHookProvider).
class RestartableRoot : public QWidget {
    Q_OBJECT
public:
    RestartableRoot(std::vector<foundation::ProviderOverride> fixedValues, foundation::ProviderContainer::Observers observers,
                    QWidget *parent = nullptr);
    ~RestartableRoot() override;

    foundation::ProviderContainer &container() const { return *m_container; }
    MyApp *app() const;
    int restartCount() const { return m_restarts; }

    // Builds everything again on the next pass of the event loop (the caller may be inside the tree).
    void restart();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();

    std::vector<foundation::ProviderOverride> m_fixedValues;
    foundation::ProviderContainer::Observers m_observers;
    std::unique_ptr<foundation::ProviderContainer> m_container;
    QPointer<MyApp> m_app;
    int m_restarts = 0;
    bool m_restartQueued = false;
};

} // namespace tovrik
