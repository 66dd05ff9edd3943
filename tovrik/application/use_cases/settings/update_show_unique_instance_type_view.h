#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores how the item list shows items whose pieces carry their own codes; an unchanged mode
// writes nothing.
class UpdateShowUniqueInstanceTypeView {
public:
    explicit UpdateShowUniqueInstanceTypeView(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(InstancesTypeViewMode mode) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
