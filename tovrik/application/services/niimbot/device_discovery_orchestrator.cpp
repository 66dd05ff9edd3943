/*
 * Drives printer discovery from permission request to connection. Its own state is only the
 * failure to show; device lists, the scanning flag and the connecting identifier are written to
 * separate holders through the container. Two subscriptions carry a scan, one for printers and one
 * for all devices, and a new scan or a connection attempt cancels both first. A successful
 * connection hands the printer to the holder that outlives the page.
 */
#include "tovrik/application/services/niimbot/device_discovery_orchestrator.h"

#include "foundation/logging/logger.h"
#include "foundation/on_settled.h"
#include "tovrik/application/services/niimbot/connected_niimbot_device.h"
#include "tovrik/application/services/niimbot/niimbot_connection_state.h"
#include "tovrik/application/services/niimbot/niimbot_discovery_states.h"
#include "tovrik/application/use_cases/niimbot/check_bluetooth_status.h"
#include "tovrik/application/use_cases/niimbot/connect_to_device.h"
#include "tovrik/application/use_cases/niimbot/disconnect_device.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/scan_for_devices.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"

namespace tovrik {

DeviceDiscoveryError DeviceDiscoveryError::of(const std::exception_ptr &error)
{
    // Printer failures keep their type so that text() can localise them later; others are
    // unwrapped and reduced to their description here.
    if (BleErrorPtr ble = bleErrorOf(error))
        return fromBle(std::move(ble));
    return fromMessage(foundation::describeException(foundation::unwrapException(error)));
}

QString DeviceDiscoveryError::text(const Translations &translations) const
{
    if (bleError)
        return bleError->errorMessage(translations).title();
    return message.value_or(QString());
}

DeviceDiscoveryOrchestrator::~DeviceDiscoveryOrchestrator()
{
    // Disposal cancels as well, so this may run on subscriptions that are already empty.
    cancelScans();
}

std::optional<DeviceDiscoveryError> DeviceDiscoveryOrchestrator::build(foundation::Ref &ref)
{
    ref.onDispose([this] { cancelScans(); });
    return std::nullopt;
}

void DeviceDiscoveryOrchestrator::cancelScans()
{
    // Cancelling the printers' subscription stops the continuous scan.
    m_printerScan.cancel();
    m_allDevicesScan.cancel();
    m_printerScan = {};
    m_allDevicesScan = {};
}

void DeviceDiscoveryOrchestrator::setError(const std::exception_ptr &error)
{
    setState(DeviceDiscoveryError::of(error));
}

QFuture<void> DeviceDiscoveryOrchestrator::startScan()
{
    // A new attempt starts without the failure of the previous one.
    setState(std::nullopt);
    cancelScans();
    const auto check = ref().read(checkBluetoothStatusProvider);
    const auto scan = ref().read(scanForDevicesProvider);
    // Continued on this holder's context: once the page has released it, nothing more happens.
    return foundation::onSettled(check->requestPermissions(), &m_context, [this, scan](bool granted) {
        // A refusal is shown as a printer failure and no scan starts; the device lists keep what
        // they had.
        if (!granted) {
            setState(DeviceDiscoveryError::fromBle(std::make_shared<const BlePermissionDeniedError>()));
            return;
        }
        foundation::ProviderContainer &container = ref().container();
        // Set before listening, so that the end of the scan, whenever it comes, is the last to
        // write the flag.
        container.notifier(niimbotScanningStateProvider).set(true);
        container.notifier(discoveredNiimbotDevicesProvider).clear();
        container.notifier(allDiscoveredBleDevicesProvider).clear();
        // This subscription alone drives the scanning flag and the shown failure. An error does
        // not clear the flag here; only the stream's end or stopScan does.
        m_printerScan = scan->watch().listen(
            &m_context,
            [this](const QList<NiimbotDevice> &printers) { ref().container().notifier(discoveredNiimbotDevicesProvider).set(printers); },
            [this](const foundation::StreamError &error) { setError(error.error); },
            [this] {
                ref().container().notifier(niimbotScanningStateProvider).set(false);
                m_printerScan = {};
            });
        // The list of all devices is secondary: its failures are dropped and its end leaves the
        // scanning flag alone.
        m_allDevicesScan = scan->watchAll().listen(
            &m_context,
            [this](const QList<NiimbotDevice> &devices) { ref().container().notifier(allDiscoveredBleDevicesProvider).set(devices); },
            [](const foundation::StreamError &) {}, [this] { m_allDevicesScan = {}; });
    });
}

void DeviceDiscoveryOrchestrator::stopScan()
{
    // Outside the try block, so the scans end even when the holders can no longer be reached.
    cancelScans();
    try {
        ref().container().notifier(niimbotScanningStateProvider).set(false);
    } catch (...) {
        // The page may be going; nothing to tell.
    }
}

QFuture<bool> DeviceDiscoveryOrchestrator::connectToDevice(const NiimbotDevice &device)
{
    setState(std::nullopt);
    // Scanning ends before the connection is attempted.
    stopScan();
    foundation::ProviderContainer &container = ref().container();
    container.notifier(connectingDeviceIdProvider).set(device.id);
    // Must come before the call: NiimbotConnectionState accepts the repository's flag turning true
    // only while its status is connecting.
    container.notifier(niimbotConnectionStateProvider).setConnecting();
    QFuture<void> connecting;
    try {
        connecting = ref().read(connectToDeviceProvider)->call(device.id);
    } catch (...) {
        // A call that throws at once becomes a failed future, so both kinds of failure take the
        // single path below.
        connecting = foundation::failedFuture<void>(std::current_exception());
    }
    return foundation::onSettled(connecting, &m_context, [this, device](QFuture<void> done) {
        foundation::ProviderContainer &c = ref().container();
        try {
            // The future is already finished; this does not block but rethrows its failure.
            done.waitForFinished();
        } catch (...) {
            setError(std::current_exception());
            c.notifier(connectingDeviceIdProvider).set(std::nullopt);
            return false;
        }
        // Also stores the printer as the last connected one, which a failed attempt never reaches.
        c.notifier(connectedNiimbotDeviceProvider).setDevice(device);
        c.notifier(connectingDeviceIdProvider).set(std::nullopt);
        return true;
    });
}

QFuture<void> DeviceDiscoveryOrchestrator::disconnectDevice()
{
    // The continuation may run after this holder is gone, so it captures the container and logger
    // instead of using this or ref().
    foundation::ProviderContainer *container = &ref().container();
    const foundation::LoggerPtr logger = ref().read(loggerProvider);
    QFuture<void> disconnecting;
    try {
        disconnecting = ref().read(disconnectDeviceProvider)->call();
    } catch (...) {
        disconnecting = foundation::failedFuture<void>(std::current_exception());
    }
    // The connected printer is a holder of the whole run: it is cleared even when the page that
    // asked has gone meanwhile.
    return disconnecting.then(foundation::mainThreadContext(), [container, logger](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            logger->warning(QStringLiteral("Failed to disconnect device"), std::current_exception());
            // After a failed disconnection the printer stays held and stored.
            return;
        }
        // Needed even if the falling flag has already emptied the holder, because only clearDevice
        // also forgets the stored printer.
        container->notifier(connectedNiimbotDeviceProvider).clearDevice();
    });
}

} // namespace tovrik
