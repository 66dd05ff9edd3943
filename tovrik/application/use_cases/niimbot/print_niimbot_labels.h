#pragma once

#include "tovrik/domain/repositories/niimbot_repository.h"

namespace tovrik {

// Hands one label at a time to the connected printer.
class PrintNiimbotLabels {
public:
    explicit PrintNiimbotLabels(NiimbotRepositoryPtr repository) : m_repository(std::move(repository)) {}

    NiimbotPrintHead printHead() const { return m_repository->printHead(); }

    QFuture<void> call(const QString &itemId, LabelSize size, const QImage &label) const
    {
        return m_repository->printLabel(itemId, size, label);
    }

private:
    NiimbotRepositoryPtr m_repository;
};

} // namespace tovrik
