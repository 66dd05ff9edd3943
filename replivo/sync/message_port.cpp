#include "replivo/sync/message_port.h"

#include <QMutex>
#include <QObject>
#include <QThread>

#include <deque>
#include <utility>

namespace replivo {

namespace detail {

struct PortState {
    QMutex mutex;
    bool closed = false;
    // Lives on the receiving thread; posting to it queues a delivery there. Let go under the
    // mutex (deleted later, as a delivery may be running on it), so no post reaches it once closed.
    QObject *context = nullptr;
    // Deliveries running on the receiving thread now (touched on that thread only).
    int delivering = 0;
    std::function<void(const QVariant &)> handler;
    std::deque<QVariant> waiting;

    void deliver(const QVariant &message)
    {
        std::function<void(const QVariant &)> target;
        {
            QMutexLocker lock(&mutex);
            if (closed)
                return;
            if (!handler) {
                waiting.push_back(message);
                return;
            }
            target = handler;
        }
        target(message);
    }
};

} // namespace detail

void SendPort::send(const QVariant &message) const
{
    if (!m_state)
        return;
    QMutexLocker lock(&m_state->mutex);
    if (m_state->closed)
        return;
    std::shared_ptr<detail::PortState> state = m_state;
    QMetaObject::invokeMethod(
        m_state->context,
        [state, message] {
            struct Delivering {
                detail::PortState &state;
                explicit Delivering(detail::PortState &s) : state(s) { ++state.delivering; }
                ~Delivering() { --state.delivering; }
            } delivering(*state);
            state->deliver(message);
        },
        Qt::QueuedConnection);
}

ReceivePort::ReceivePort() : m_state(std::make_shared<detail::PortState>())
{
    m_state->context = new QObject();
}

ReceivePort::~ReceivePort()
{
    close();
}

void ReceivePort::listen(std::function<void(const QVariant &)> handler)
{
    std::deque<QVariant> waiting;
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->handler = std::move(handler);
        waiting.swap(m_state->waiting);
    }
    for (const QVariant &message : waiting)
        m_state->deliver(message);
}

void ReceivePort::close()
{
    QObject *context = nullptr;
    bool idleHere = false;
    {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->closed)
            return;
        m_state->closed = true;
        context = std::exchange(m_state->context, nullptr);
        m_state->handler = nullptr;
        m_state->waiting.clear();
        idleHere = context->thread() == QThread::currentThread() && m_state->delivering == 0;
    }
    // With no delivery running on it, it goes now, and with it the deliveries still queued and
    // what they hold: a later deletion never comes once the thread's event loop has stopped (at
    // the end of the program), and would leave them all behind.
    if (idleHere)
        delete context;
    else
        context->deleteLater();
}

bool ReceivePort::isClosed() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->closed;
}

void Mailbox::Poster::post(Task task) const
{
    m_port.send(QVariant::fromValue(std::move(task)));
}

Mailbox::Mailbox()
{
    m_port.listen([](const QVariant &message) {
        if (message.metaType() == QMetaType::fromType<Task>())
            message.value<Task>()();
    });
}

} // namespace replivo
