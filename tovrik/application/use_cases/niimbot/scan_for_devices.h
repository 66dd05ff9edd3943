#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// The continuous scans of the discovery page: the printers, and every nearby device.
class ScanForDevices {
public:
    explicit ScanForDevices(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    foundation::Stream<QList<NiimbotDevice>> watch() const { return m_repository->watchNearbyDevices(); }
    foundation::Stream<QList<NiimbotDevice>> watchAll() const { return m_repository->watchAllNearbyBleDevices(); }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
