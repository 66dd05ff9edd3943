#pragma once

#include "tovrik/domain/errors/ble_error.h"
#include "tovrik/domain/states/niimbot_device.h"

#include "foundation/providers/notifier_provider.h"
#include "foundation/stream.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace tovrik {

class Translations;

// The failure the discovery page shows: a printer failure, or the text of any other failure.
// Exactly one of the two is set.
struct DeviceDiscoveryError {
    BleErrorPtr bleError;
    std::optional<QString> message;

    static DeviceDiscoveryError fromBle(BleErrorPtr error) { return {std::move(error), std::nullopt}; }
    static DeviceDiscoveryError fromMessage(QString text) { return {nullptr, std::move(text)}; }
    // fromBle for a BleError, else fromMessage with the failure's text.
    static DeviceDiscoveryError of(const std::exception_ptr &error);

    // The BleError's localised title, or the message.
    QString text(const Translations &translations) const;

    friend bool operator==(const DeviceDiscoveryError &a, const DeviceDiscoveryError &b)
    {
        const bool sameBle = (!a.bleError && !b.bleError) || (a.bleError && b.bleError && a.bleError->toString() == b.bleError->toString());
        return sameBle && a.message == b.message;
    }
};

// Runs the discovery page's scanning, connecting and disconnecting, and holds the failure it shows.
// It lives while the page is shown; releasing it cancels its scans, which stops the continuous scan.
class DeviceDiscoveryOrchestrator : public foundation::Notifier<std::optional<DeviceDiscoveryError>> {
public:
    ~DeviceDiscoveryOrchestrator() override;

    std::optional<DeviceDiscoveryError> build(foundation::Ref &ref) override;

    // Asks for the permissions, then scans for printers and for all nearby devices until stopped.
    QFuture<void> startScan();
    void stopScan();
    // Connects to `device` by hand; answers whether it connected (a failure is held as the error).
    QFuture<bool> connectToDevice(const NiimbotDevice &device);
    // Disconnects and forgets the last connected printer; a failure is only logged.
    QFuture<void> disconnectDevice();

private:
    void cancelScans();
    void setError(const std::exception_ptr &error);

    QObject m_context;
    foundation::Subscription m_printerScan;
    foundation::Subscription m_allDevicesScan;
};

extern const foundation::NotifierProvider<DeviceDiscoveryOrchestrator> deviceDiscoveryOrchestratorProvider;

} // namespace tovrik
