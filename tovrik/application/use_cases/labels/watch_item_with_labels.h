#pragma once

#include "tovrik/domain/repositories/items_labels_repository.h"

namespace tovrik {

// One item with its resolved labels, none while it does not exist.
class WatchItemWithLabels {
public:
    explicit WatchItemWithLabels(ItemsLabelsRepositoryPtr repository);

    foundation::Stream<std::optional<ItemWithLabels>> call(const QString &id) const;

private:
    ItemsLabelsRepositoryPtr m_repository;
};

} // namespace tovrik
