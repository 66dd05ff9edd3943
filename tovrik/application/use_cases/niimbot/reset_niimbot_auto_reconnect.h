#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// Starts the automatic reconnection again from its first attempt (the print sheet, on opening).
class ResetNiimbotAutoReconnect {
public:
    explicit ResetNiimbotAutoReconnect(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    void call() const { m_repository->resetAutoReconnect(); }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
