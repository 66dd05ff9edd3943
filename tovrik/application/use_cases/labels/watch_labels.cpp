/*
 * Hands the filter to the repository as given, present or not, and returns its stream of lists
 * unchanged.
 */
#include "tovrik/application/use_cases/labels/watch_labels.h"

namespace tovrik {

WatchLabels::WatchLabels(LabelsRepositoryPtr repository) : m_repository(std::move(repository)) {}

foundation::Stream<QList<Label>> WatchLabels::call(const std::optional<LabelsFilter> &filter) const
{
    return m_repository->watchLabels(filter);
}

} // namespace tovrik
