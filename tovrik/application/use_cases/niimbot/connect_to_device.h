#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// Connects to the printer the user chose; fails with a BleError.
class ConnectToDevice {
public:
    explicit ConnectToDevice(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    QFuture<void> call(const QString &deviceId) const { return m_repository->connect(deviceId); }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
