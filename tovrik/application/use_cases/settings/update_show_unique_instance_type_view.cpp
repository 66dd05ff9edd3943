/*
 * Forwards the view mode for items with individual codes to its own repository setter, separate
 * from the one for shared codes.
 */
#include "tovrik/application/use_cases/settings/update_show_unique_instance_type_view.h"

namespace tovrik {

UpdateShowUniqueInstanceTypeView::UpdateShowUniqueInstanceTypeView(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateShowUniqueInstanceTypeView::call(InstancesTypeViewMode mode) const
{
    return m_repository->setShowUniqueInstanceTypeView(mode);
}

} // namespace tovrik
