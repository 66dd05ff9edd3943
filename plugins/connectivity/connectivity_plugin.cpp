/*
 * Answers queries about the network's state and, on request, pushes a fresh answer when it
 * changes. Both ways build the reply with current(), so a pushed value has the same shape as a
 * checked one: a list holding one kind. Whether reports are on is told by m_listening alone, whose
 * object is the context of the signal connections.
 */
#include "plugins/connectivity/connectivity_plugin.h"

#include "plugins/common/channel_plugin.h"

#include <QNetworkInformation>

namespace plugins {
namespace {

QString kindOf(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::WiFi: return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Ethernet: return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::Cellular: return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::Bluetooth: return QStringLiteral("bluetooth");
    // An unknown medium leaves the switch and shares the final answer with any value not listed.
    case QNetworkInformation::TransportMedium::Unknown: break;
    }
    return QStringLiteral("other");
}

class ConnectivityPlugin final : public ChannelPlugin {
public:
    explicit ConnectivityPlugin(engine::PluginRegistrar &registrar) : ChannelPlugin(registrar, QStringLiteral("ordova/connectivity"))
    {
        handleCalls(channel(), [this](const engine::MethodCall &call, engine::MethodResult result) {
            if (call.method == u"check") {
                result.success(current());
            } else if (call.method == u"listen") {
                listen();
                result.success();
            } else if (call.method == u"cancel") {
                // Destroying the context object disconnects both signals. Without an earlier
                // listen this does nothing, and the call still succeeds.
                m_listening.reset();
                result.success();
            } else {
                result.notImplemented();
            }
        });
    }

private:
    // The system's network information, loaded on first use (its backend talks to the system's
    // network service, which start-up need not wait for). None when no backend can tell.
    static QNetworkInformation *information()
    {
        // The instance stays null until a backend has been loaded, so a failed load is tried again
        // on the next call. Only reachability is demanded; a backend that cannot tell the medium
        // reports it as unknown, which ends up as "other".
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        return QNetworkInformation::instance();
    }

    static engine::Value current()
    {
        QNetworkInformation *info = information();
        if (!info)
            return engine::ValueList{QStringLiteral("other")};
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected: return engine::ValueList{QStringLiteral("none")};
        case QNetworkInformation::Reachability::Unknown: return engine::ValueList{QStringLiteral("other")};
        // Reachability limited to the local network or site lands here as well as full online
        // access, so it counts as connected. Online over Ethernet, for example, gives a list with
        // "ethernet".
        default: return engine::ValueList{kindOf(info->transportMedium())};
        }
    }

    void listen()
    {
        QNetworkInformation *info = information();
        // A repeated listen keeps the existing connections. Without a backend nothing is connected
        // and m_listening stays empty, so a later listen can try again.
        if (!info || m_listening)
            return;
        m_listening = std::make_unique<QObject>();
        // Reads the state anew instead of using the signal's argument. A change of both
        // reachability and medium can therefore send two calls, possibly with equal values.
        const auto report = [this] { channel().invokeMethod(QStringLiteral("changed"), current()); };
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, m_listening.get(), report);
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, m_listening.get(), report);
    }

    // The receiver of the change signals while someone listens.
    std::unique_ptr<QObject> m_listening;
};

} // namespace
} // namespace plugins

extern "C" void ConnectivityPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef ref)
{
    plugins::registerPlugin<plugins::ConnectivityPlugin>(ref);
}
