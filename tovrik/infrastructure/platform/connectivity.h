#pragma once

#include "foundation/stream.h"
#include "tovrik/domain/value/enum_names.h"

#include <QFuture>
#include <QList>

#include <memory>

namespace tovrik {

// A kind of network connection the device has.
ORDOVA_ENUM(ConnectivityResult, none, wifi, ethernet, mobile, bluetooth, vpn, other);

// The platform's view of the network connection.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    // The kinds of connection now; [none] when offline.
    virtual QFuture<QList<ConnectivityResult>> checkConnectivity() = 0;
    // The kinds after every change, while listened to.
    virtual foundation::Stream<QList<ConnectivityResult>> onConnectivityChanged() = 0;
};

using ConnectivityPtr = std::shared_ptr<Connectivity>;

} // namespace tovrik
