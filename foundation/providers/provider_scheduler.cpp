/*
 * Collects element changes while batches are open and settles them when the outermost batch ends.
 * The flush first freshens the queued elements, then runs listeners, and repeats until both queues
 * are empty. Disposal checks run from a later event-loop call, inside a batch of their own. The
 * queues hold bare pointers, so an element must be forgotten before it is freed.
 */
#include "foundation/providers/provider_scheduler.h"

#include "foundation/checks.h"
#include "foundation/providers/provider_container.h"
#include "foundation/providers/provider_element.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace foundation::detail {

void assertMainThread()
{
    ORDOVA_ASSERT_MAIN_THREAD("ProviderContainer (providers are used on the main thread only)");
}

namespace {
void addOnce(std::vector<ProviderElementBase *> &queue, ProviderElementBase *element)
{
    // An element already waiting keeps its place, so two changes before the flush give one entry.
    if (std::find(queue.begin(), queue.end(), element) == queue.end())
        queue.push_back(element);
}
} // namespace

void ProviderScheduler::beginBatch()
{
    assertMainThread();
    ++m_depth;
}

// Defined here, where ProviderElementBase is complete, as destroying m_retired requires.
ProviderScheduler::~ProviderScheduler() = default;

void ProviderScheduler::endBatch()
{
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // A listener may destroy the container that owns this scheduler; finish the flush regardless.
    auto self = shared_from_this();
    // The depth is still 1 during the flush, so batches opened by listeners take the early return
    // above and leave their changes to the flush's loop.
    flush();
    --m_depth;
    m_retired.clear();
}

void ProviderScheduler::retire(std::unique_ptr<ProviderElementBase> element)
{
    m_retired.push_back(std::move(element));
}

void ProviderScheduler::queuePull(ProviderElementBase *element) { addOnce(m_pull, element); }

void ProviderScheduler::queueNotify(ProviderElementBase *element) { addOnce(m_notify, element); }

void ProviderScheduler::queueDisposalCheck(ProviderElementBase *element)
{
    addOnce(m_disposal, element);
    if (m_disposalPosted)
        return;
    m_disposalPosted = true;
    QMetaObject::invokeMethod(&m_context, [this] { runDisposalChecks(); }, Qt::QueuedConnection);
}

void ProviderScheduler::forget(ProviderElementBase *element)
{
    std::erase(m_pull, element);
    std::erase(m_notify, element);
    std::erase(m_disposal, element);
    // Nulled rather than erased: flush() may be walking this vector by index, and a removal would
    // make it skip the next element.
    std::replace(m_dispatching.begin(), m_dispatching.end(), element, static_cast<ProviderElementBase *>(nullptr));
}

void ProviderScheduler::flush()
{
    if (m_flushing)
        return;
    m_flushing = true;
    while (!m_pull.empty() || !m_notify.empty()) {
        while (!m_pull.empty()) {
            ProviderElementBase *element = m_pull.front();
            m_pull.erase(m_pull.begin());
            element->ensureFresh();
        }
        m_dispatching = std::exchange(m_notify, {});
        for (std::size_t i = 0; i < m_dispatching.size(); ++i) {
            if (ProviderElementBase *element = m_dispatching[i])
                element->notifyListeners();
        }
        m_dispatching.clear();
    }
    m_flushing = false;
}

void ProviderScheduler::runDisposalChecks()
{
    ProviderBatch batch(*this);
    while (!m_disposal.empty()) {
        ProviderElementBase *element = m_disposal.back();
        m_disposal.pop_back();
        if (!element->isWatched() && !element->isBuilding())
            element->container().disposeElement(*element);
    }
    // Cleared only after the loop, since checks queued during it are drained there and need no
    // second post.
    m_disposalPosted = false;
}

} // namespace foundation::detail
