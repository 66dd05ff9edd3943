#include "replivo/sync/message_port.h"

#include <QMutex>
#include <QObject>

#include <deque>

namespace replivo {

namespace detail {

struct PortState {
    QMutex mutex;
    bool closed = false;
    // Lives on the receiving thread; posting to it queues a delivery there. Let go under the
    // mutex (deleted later, as a delivery may be running on it), so no post reaches it once closed.
    QObject *context = nullptr;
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
    QMetaObject::invokeMethod(m_state->context, [state, message] { state->deliver(message); }, Qt::QueuedConnection);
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
    QMutexLocker lock(&m_state->mutex);
    if (m_state->closed)
        return;
    m_state->closed = true;
    m_state->context->deleteLater();
    m_state->context = nullptr;
    m_state->handler = nullptr;
    m_state->waiting.clear();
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
