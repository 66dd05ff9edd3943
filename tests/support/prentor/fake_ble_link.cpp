/*
 * Hands written bytes straight to a handler and carries the other side's data out on a stream,
 * until the link goes down for good. Both futures are already finished when returned.
 */
#include "support/prentor/fake_ble_link.h"

#include "foundation/futures.h"

#include <stdexcept>

namespace testsupport {

FakeBleLink::FakeBleLink(QString deviceId, std::function<void(const QByteArray &)> onWrite)
    : m_deviceId(std::move(deviceId)), m_onWrite(std::move(onWrite))
{
}

FakeBleLink::~FakeBleLink()
{
    m_notifications.close();
    m_disconnected.close();
}

QFuture<void> FakeBleLink::write(const QByteArray &bytes)
{
    if (!m_connected)
        return foundation::failedFuture<void>(std::runtime_error("The link is down"));
    if (m_onWrite)
        m_onWrite(bytes);
    return QtFuture::makeReadyFuture();
}

void FakeBleLink::notify(const QByteArray &bytes)
{
    if (m_connected)
        m_notifications.add(bytes);
}

void FakeBleLink::drop()
{
    // The exchange lets only the first call through, so disconnect after a drop changes nothing
    // and listeners hear of the loss once.
    if (!std::exchange(m_connected, false))
        return;
    m_onWrite = nullptr;
    m_disconnected.add(foundation::unit);
    m_disconnected.close();
    m_notifications.close();
}

QFuture<void> FakeBleLink::disconnect()
{
    drop();
    return QtFuture::makeReadyFuture();
}

} // namespace testsupport
