#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// Bluetooth support, the printer permissions and the system's settings page of the application.
class CheckBluetoothStatus {
public:
    explicit CheckBluetoothStatus(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    QFuture<bool> isSupported() const { return m_repository->isBluetoothSupported(); }
    QFuture<bool> requestPermissions() const { return m_repository->requestPermissions(); }
    QFuture<void> enableBluetooth() const { return m_repository->enableBluetooth(); }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
