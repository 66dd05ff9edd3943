#pragma once

#include <functional>
#include <vector>

class QObject;

namespace tovrik {

// Callbacks waiting for a widget's next paint. A paint is on the screen once it returns, so they
// run on the event-loop pass after it, each once.
class AfterPaint {
public:
    // The caller asks its widget for a paint.
    void add(std::function<void()> callback) { m_callbacks.push_back(std::move(callback)); }
    // Called from the widget's paint: queues the waiting callbacks on `context`'s thread.
    void painted(QObject *context);

private:
    std::vector<std::function<void()>> m_callbacks;
    bool m_queued = false;
};

} // namespace tovrik
