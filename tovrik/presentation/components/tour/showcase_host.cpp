/*
 * Walks through a list of keys, opening one self-deleting overlay at a time. The overlay calls
 * back into completeCurrent() or skip(), so the loop in showCurrent() returns as soon as a
 * highlight is up and is entered again for the next one. An m_index of -1 means that no tour is
 * running.
 */
#include "tovrik/presentation/components/tour/showcase_host.h"

#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/components/tour/showcase_overlay.h"
#include "tovrik/presentation/components/tour/themed_showcase.h"

#include <QScrollArea>

namespace tovrik {

ShowcaseHost::ShowcaseHost(Callbacks callbacks, QObject *parent) : QObject(parent), m_callbacks(std::move(callbacks)) {}

void ShowcaseHost::start(QList<const ShowcaseKey *> keys)
{
    if (isRunning() || keys.isEmpty())
        return;
    m_keys = std::move(keys);
    m_index = 0;
    showCurrent();
}

void ShowcaseHost::showCurrent()
{
    // Passes over the targets that are not on screen.
    while (m_index >= 0 && m_index < m_keys.size()) {
        if (m_callbacks.onStep)
            m_callbacks.onStep(m_index);
        // currentView() may return a hidden view when none is on screen, hence the second
        // visibility check.
        ThemedShowcase *target = m_keys[m_index]->currentView();
        if (target && target->isVisible()) {
            for (QWidget *w = target->parentWidget(); w; w = w->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                    scroll->ensureWidgetVisible(target);
                    break;
                }
            }
            // The counter is read after onStep, so it can reflect the new index.
            m_overlay = new ShowcaseOverlay(target, m_callbacks.counter ? m_callbacks.counter() : QString(), [this] { completeCurrent(); },
                                            [this] { skip(); });
            return;
        }
        if (m_callbacks.onStepDone)
            m_callbacks.onStepDone();
        ++m_index;
    }
    // Reset before onFinished, so that the callback may call start() again.
    m_index = -1;
    if (m_callbacks.onFinished)
        m_callbacks.onFinished();
}

void ShowcaseHost::skip()
{
    m_index = -1;
    m_overlay = nullptr;
    if (m_callbacks.onFinished)
        m_callbacks.onFinished();
}

void ShowcaseHost::completeCurrent()
{
    if (m_callbacks.onStepDone)
        m_callbacks.onStepDone();
    ++m_index;
    showCurrent();
}

} // namespace tovrik
