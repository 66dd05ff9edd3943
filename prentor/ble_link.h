#pragma once

#include "foundation/stream.h"
#include "foundation/unit.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace prentor {

// A connection to one device through its printer characteristic (the first one offering write
// and notify). Used on the thread that made it.
class BleLink {
public:
    virtual ~BleLink() = default;

    virtual QString deviceId() const = 0;
    virtual bool isConnected() const = 0;

    // Sends `bytes`; writes leave in call order. Fails once the link is down.
    virtual QFuture<void> write(const QByteArray &bytes) = 0;
    // The bytes the device notifies, as they arrive (hot: only what comes after listening).
    virtual foundation::Stream<QByteArray> notifications() const = 0;
    // Fires once, when the link is lost or closed (also to a listener that comes later).
    virtual foundation::Stream<foundation::Unit> disconnected() const = 0;
    // Closes the link; finishes at once when it is already down. Never fails.
    virtual QFuture<void> disconnect() = 0;
};

} // namespace prentor
