#pragma once

#include "foundation/providers/future_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/providers/stream_provider.h"

#include <memory>

namespace tovrik {

class CheckBluetoothStatus;
class ConnectToDevice;
class DisconnectDevice;
class PrintNiimbotLabels;
class ResetNiimbotAutoReconnect;
class SaveLastConnectedDevice;
class ScanForDevices;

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
