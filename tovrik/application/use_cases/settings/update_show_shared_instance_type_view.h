#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_repository.h"

namespace tovrik {

// Stores how the item list shows items whose pieces share one code; an unchanged mode writes nothing.
class UpdateShowSharedInstanceTypeView {
public:
    explicit UpdateShowSharedInstanceTypeView(LocalSettingsRepositoryPtr repository);

    QFuture<void> call(InstancesTypeViewMode mode) const;

private:
    LocalSettingsRepositoryPtr m_repository;
};

} // namespace tovrik
