#pragma once

#include "tovrik/domain/states/niimbot_device.h"

#include "foundation/providers/notifier_provider.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovrik {

// The small holders of the discovery page, released with it.

// A list of devices the discovery orchestrator fills.
class NiimbotDeviceList : public foundation::Notifier<QList<NiimbotDevice>> {
public:
    QList<NiimbotDevice> build(foundation::Ref &) override { return {}; }
    void set(const QList<NiimbotDevice> &devices) { setState(devices); }
    void clear() { setState({}); }
};

class DiscoveredNiimbotDevices final : public NiimbotDeviceList {};
class AllDiscoveredBleDevices final : public NiimbotDeviceList {};

// The printers the running discovery scan sees.
extern const foundation::NotifierProvider<DiscoveredNiimbotDevices> discoveredNiimbotDevicesProvider;
// Every nearby device the running discovery scan sees.
extern const foundation::NotifierProvider<AllDiscoveredBleDevices> allDiscoveredBleDevicesProvider;

// Whether a discovery scan runs.
class NiimbotScanningState final : public foundation::Notifier<bool> {
public:
    bool build(foundation::Ref &) override { return false; }
    void set(bool scanning) { setState(scanning); }
};

extern const foundation::NotifierProvider<NiimbotScanningState> niimbotScanningStateProvider;

// The identifier of the printer being connected by hand, or none.
class ConnectingDeviceId final : public foundation::Notifier<std::optional<QString>> {
public:
    std::optional<QString> build(foundation::Ref &) override { return std::nullopt; }
    void set(const std::optional<QString> &id) { setState(id); }
};

extern const foundation::NotifierProvider<ConnectingDeviceId> connectingDeviceIdProvider;

} // namespace tovrik
