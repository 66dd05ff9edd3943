#pragma once

#include "foundation/stream_controller.h"
#include "prentor/ble_link.h"

#include <functional>
#include <memory>

namespace testsupport {

// A link whose writes go to a handler (the fake printer) and whose notifications the handler
// sends back at once.
class FakeBleLink final : public prentor::BleLink {
public:
    FakeBleLink(QString deviceId, std::function<void(const QByteArray &)> onWrite);
    ~FakeBleLink() override;

    QString deviceId() const override { return m_deviceId; }
    bool isConnected() const override { return m_connected; }
    QFuture<void> write(const QByteArray &bytes) override;
    foundation::Stream<QByteArray> notifications() const override { return m_notifications.stream(); }
    foundation::Stream<foundation::Unit> disconnected() const override { return m_disconnected.stream(); }
    QFuture<void> disconnect() override;

    // The device sends `bytes`.
    void notify(const QByteArray &bytes);
    // The link goes down under both ends (out of range, printer switched off).
    void drop();

private:
    QString m_deviceId;
    std::function<void(const QByteArray &)> m_onWrite;
    bool m_connected = true;
    foundation::StreamController<QByteArray> m_notifications;
    foundation::StreamController<foundation::Unit> m_disconnected{{}, true};
};

} // namespace testsupport
