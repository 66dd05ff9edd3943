/*
 * Forwards the view mode for shared-code items to its dedicated repository setter and hands back
 * that setter's future, rather than using update().
 */
#include "tovrik/application/use_cases/settings/update_show_shared_instance_type_view.h"

namespace tovrik {

UpdateShowSharedInstanceTypeView::UpdateShowSharedInstanceTypeView(LocalSettingsRepositoryPtr repository) : m_repository(std::move(repository)) {}

QFuture<void> UpdateShowSharedInstanceTypeView::call(InstancesTypeViewMode mode) const
{
    return m_repository->setShowSharedInstanceTypeView(mode);
}

} // namespace tovrik
