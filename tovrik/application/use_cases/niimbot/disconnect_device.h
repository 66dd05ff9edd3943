/*
 * Forwards a disconnect request to the repository and returns its future, through which a caller
 * learns of completion or failure.
 */
#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// Disconnects the printer.
class DisconnectDevice {
public:
    explicit DisconnectDevice(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    QFuture<void> call() const { return m_repository->disconnect(); }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
