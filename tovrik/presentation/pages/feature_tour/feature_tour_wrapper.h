#pragma once

#include "foundation/providers/provider_subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tovrik_ui {
class ClockTimer;
}

namespace tovrik {

class ShowcaseHost;

// Placed by the root view around the routed content. Its content sits in a nested provider scope
// with the demo-mode overrides (while the tour runs, the item lists and details show the demo data
// set and the organisation counts as valid). When the tour's demo mode starts it waits 800 ms,
// then 500 ms more, and highlights the items screen's five targets one after another; each
// dismissed highlight moves the tour on a step, and the end of the sequence skips the rest of the
// tour (stored as skipped, demo mode off).
class FeatureTourWrapper : public QWidget {
    Q_OBJECT
public:
    static constexpr int startDelayMs = 800, highlightDelayMs = 500;

    explicit FeatureTourWrapper(QWidget *child, QWidget *parent = nullptr);
    ~FeatureTourWrapper() override;

    // Replaces the routed content (a new router's navigator).
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    // The view inside the demo-mode scope that the highlights are shown from.
    QWidget *highlightHost() const { return m_host; }
    bool isStarted() const { return m_started; }
    const ShowcaseHost &showcase() const { return *m_showcase; }

private:
    void demoModeChanged(bool demo);
    void startSequence();

    QWidget *m_host;
    QPointer<QWidget> m_child;
    ShowcaseHost *m_showcase;
    bool m_started = false;
    std::shared_ptr<tovrik_ui::ClockTimer> m_pendingStart;
};

} // namespace tovrik
