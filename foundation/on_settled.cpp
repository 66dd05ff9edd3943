#include "foundation/on_settled.h"

#include "foundation/checks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QThread>

namespace foundation::detail {

namespace {

const QEvent::Type settledEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

class ReceiverRelay;

class RelayLink {
public:
    explicit RelayLink(QThread *thread) : thread(thread) {}

    // Guards `relay`: the relay clears it under this lock before ~QObject drops the events posted
    // to it, so an event is posted either to a live relay (and removed with it) or not at all.
    QMutex mutex;
    ReceiverRelay *relay = nullptr;
    QThread *const thread;
    bool attaching = true;
};

class ReceiverRelay final : public QObject {
public:
    ReceiverRelay(QObject *receiver, std::function<void()> work, std::shared_ptr<RelayLink> link)
        : QObject(receiver), m_work(std::move(work)), m_link(std::move(link))
    {
        m_link->relay = this;
    }

    ~ReceiverRelay() override
    {
        QMutexLocker lock(&m_link->mutex);
        m_link->relay = nullptr;
    }

    // On the receiver's thread, outside this relay's own event handling.
    void runNow()
    {
        std::function<void()> work = std::move(m_work);
        delete this;
        work();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != settledEvent)
            return QObject::event(event);
        std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
        return true;
    }

private:
    std::function<void()> m_work;
    std::shared_ptr<RelayLink> m_link;
};

std::shared_ptr<RelayLink> attachRelay(QObject *receiver, std::function<void()> work)
{
    if (!receiver)
        return std::make_shared<RelayLink>(nullptr);
    ORDOVA_ASSERT_THREAD(receiver->thread(), "a receiver's continuation");
    auto link = std::make_shared<RelayLink>(receiver->thread());
    new ReceiverRelay(receiver, std::move(work), link);
    return link;
}

void relaySettled(RelayLink &link, bool cancelled)
{
    QMutexLocker lock(&link.mutex);
    if (!link.relay)
        return;
    if (QThread::currentThread() != link.thread || (cancelled && !link.attaching)) {
        QCoreApplication::postEvent(link.relay, new QEvent(settledEvent));
        return;
    }
    // Only this thread destroys the relay, so it outlives the unlocking.
    ReceiverRelay *relay = link.relay;
    lock.unlock();
    relay->runNow();
}

void relayAttached(RelayLink &link)
{
    QMutexLocker lock(&link.mutex);
    link.attaching = false;
}

} // namespace foundation::detail
