#pragma once

#include "tovrik/presentation/components/tour/showcase_overlay.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace tovrik {

class ShowcaseKey;

// Runs a sequence of tour highlights over the window of `context`, one at a time in key order.
// It never moves on by itself: when the user dismisses a highlight, `onStepDone` runs and the
// next one starts; after the last, `onFinished`. Each highlight's index is passed to `onStep`
// before it shows. A key without a view on screen is passed over as if dismissed.
class ShowcaseHost : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(int index)> onStep;
        std::function<void()> onStepDone;
        std::function<void()> onFinished;
        // The step counter to show for the current index.
        std::function<QString()> counter;
    };

    ShowcaseHost(Callbacks callbacks, QObject *parent = nullptr);

    void start(QList<const ShowcaseKey *> keys);
    bool isRunning() const { return m_index >= 0; }
    int currentIndex() const { return m_index; }
    ShowcaseOverlay *currentOverlay() const { return m_overlay; }

private:
    void showCurrent();
    void completeCurrent();
    // Ends the tour at once: no further highlight, then `onFinished`.
    void skip();

    Callbacks m_callbacks;
    QList<const ShowcaseKey *> m_keys;
    int m_index = -1;
    QPointer<ShowcaseOverlay> m_overlay;
};

} // namespace tovrik
