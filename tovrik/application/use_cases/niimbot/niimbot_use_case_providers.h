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

extern const foundation::Provider<std::shared_ptr<const CheckBluetoothStatus>> checkBluetoothStatusProvider;
extern const foundation::Provider<std::shared_ptr<const ScanForDevices>> scanForDevicesProvider;
extern const foundation::Provider<std::shared_ptr<const ConnectToDevice>> connectToDeviceProvider;
extern const foundation::Provider<std::shared_ptr<const DisconnectDevice>> disconnectDeviceProvider;
extern const foundation::Provider<std::shared_ptr<const PrintNiimbotLabels>> printNiimbotLabelsProvider;
extern const foundation::Provider<std::shared_ptr<const ResetNiimbotAutoReconnect>> resetNiimbotAutoReconnectUseCaseProvider;

extern const foundation::Provider<std::shared_ptr<const SaveLastConnectedDevice>> saveLastConnectedDeviceProvider;

// Whether this device can use a label printer at all (the print sheet offers the printer type
// only then).
extern const foundation::FutureProvider<bool> isBluetoothSupportedProvider;

// The repository's connection flag (the print sheet tells of a lost printer from it).
extern const foundation::StreamProvider<bool> niimbotConnectionStreamProvider;

// Whether the Bluetooth adapter is on (the discovery page).
extern const foundation::StreamProvider<bool> bluetoothAdapterStateProvider;

} // namespace tovrik
