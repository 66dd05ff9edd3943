#pragma once

#include "foundation/stream_controller.h"
#include "tovrik/infrastructure/platform/connectivity.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

namespace tovrik {

// The network connection behind the channel "ordova/connectivity": the plug-in reports changes
// (calls of "changed" on the application's side) only while the change stream has listeners. One
// instance per messenger: it owns the application's side of the channel.
class ChannelConnectivity final : public Connectivity {
public:
    explicit ChannelConnectivity(engine::AppMessenger &messenger);
    ~ChannelConnectivity() override;

    QFuture<QList<ConnectivityResult>> checkConnectivity() override;
    foundation::Stream<QList<ConnectivityResult>> onConnectivityChanged() override;

    static QList<ConnectivityResult> resultsOf(const engine::Value &kinds);

private:
    PlatformChannel m_channel;
    foundation::StreamController<QList<ConnectivityResult>> m_changes;
};

} // namespace tovrik
