#pragma once

#include "tovrik/domain/repositories/labels_repository.h"

namespace tovrik {

// The labels of the current organisation, by name, as the filter selects them.
class WatchLabels {
public:
    explicit WatchLabels(LabelsRepositoryPtr repository);

    foundation::Stream<QList<Label>> call(const std::optional<LabelsFilter> &filter = std::nullopt) const;

private:
    LabelsRepositoryPtr m_repository;
};

} // namespace tovrik
