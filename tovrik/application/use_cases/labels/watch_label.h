#pragma once

#include "tovrik/domain/repositories/labels_repository.h"

namespace tovrik {

// One label of the current organisation, none while it does not exist.
class WatchLabel {
public:
    explicit WatchLabel(LabelsRepositoryPtr repository);

    foundation::Stream<std::optional<Label>> call(const QString &id) const;

private:
    LabelsRepositoryPtr m_repository;
};

} // namespace tovrik
