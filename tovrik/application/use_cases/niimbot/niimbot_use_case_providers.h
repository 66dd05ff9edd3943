#pragma once

#include "tovrik/application/use_cases/niimbot/check_bluetooth_status.h"
#include "tovrik/application/use_cases/niimbot/connect_to_device.h"
#include "tovrik/application/use_cases/niimbot/disconnect_device.h"
#include "tovrik/application/use_cases/niimbot/print_niimbot_labels.h"
#include "tovrik/application/use_cases/niimbot/reset_niimbot_auto_reconnect.h"
#include "tovrik/application/use_cases/niimbot/save_last_connected_device.h"
#include "tovrik/application/use_cases/niimbot/scan_for_devices.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik/infrastructure/niimbot/niimbot_repository_provider.h"

#include "foundation/providers/providers.h"

namespace tovrik {

// The label printer's use cases, each made from the repository when first used and dropped when
// nothing uses it.
template <typename UseCase>
foundation::Provider<std::shared_ptr<const UseCase>> niimbotUseCaseProvider(const char *name)
{
    return foundation::Provider<std::shared_ptr<const UseCase>>(
        name, [](foundation::Ref &ref) { return std::make_shared<const UseCase>(ref.watch(niimbotRepositoryProvider)); },
        {.dependencies = {niimbotRepositoryProvider}});
}

inline const auto checkBluetoothStatusProvider = niimbotUseCaseProvider<CheckBluetoothStatus>("checkBluetoothStatusProvider");
inline const auto scanForDevicesProvider = niimbotUseCaseProvider<ScanForDevices>("scanForDevicesProvider");
inline const auto connectToDeviceProvider = niimbotUseCaseProvider<ConnectToDevice>("connectToDeviceProvider");
inline const auto disconnectDeviceProvider = niimbotUseCaseProvider<DisconnectDevice>("disconnectDeviceProvider");
inline const auto printNiimbotLabelsProvider = niimbotUseCaseProvider<PrintNiimbotLabels>("printNiimbotLabelsProvider");
inline const auto resetNiimbotAutoReconnectUseCaseProvider =
    niimbotUseCaseProvider<ResetNiimbotAutoReconnect>("resetNiimbotAutoReconnectUseCaseProvider");

inline const foundation::Provider<std::shared_ptr<const SaveLastConnectedDevice>> saveLastConnectedDeviceProvider(
    "saveLastConnectedDeviceProvider",
    [](foundation::Ref &ref) { return std::make_shared<const SaveLastConnectedDevice>(ref.watch(localSettingsRepositoryProvider)); },
    {.dependencies = {localSettingsRepositoryProvider}});

// Whether this device can use a label printer at all (the print sheet offers the printer type
// only then).
inline const foundation::FutureProvider<bool> isBluetoothSupportedProvider(
    "isBluetoothSupportedProvider", [](foundation::Ref &ref) { return ref.watch(checkBluetoothStatusProvider)->isSupported(); },
    {.dependencies = {checkBluetoothStatusProvider}});

// The repository's connection flag (the print sheet tells of a lost printer from it).
inline const foundation::StreamProvider<bool> niimbotConnectionStreamProvider(
    "niimbotConnectionStreamProvider", [](foundation::Ref &ref) { return ref.watch(niimbotRepositoryProvider)->connectionStateStream(); },
    {.dependencies = {niimbotRepositoryProvider}});

// Whether the Bluetooth adapter is on (the discovery page).
inline const foundation::StreamProvider<bool> bluetoothAdapterStateProvider(
    "bluetoothAdapterStateProvider", [](foundation::Ref &ref) { return ref.watch(niimbotRepositoryProvider)->bluetoothStateStream(); },
    {.dependencies = {niimbotRepositoryProvider}});

} // namespace tovrik
