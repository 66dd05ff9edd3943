/*
 * Moves waiting callbacks from a paint to a later event-loop pass, with at most one call queued.
 */
#include "tovrik/presentation/utils/after_paint.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace tovrik {

void AfterPaint::painted(QObject *context)
{
    if (m_callbacks.empty() || m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(context, [this] {
        m_queued = false;
        // The list is emptied first, so a callback may add another for the next paint.
        for (auto &callback : std::exchange(m_callbacks, {}))
            callback();
    }, Qt::QueuedConnection);
}

} // namespace tovrik
