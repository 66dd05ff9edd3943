/*
 * Forwards the label id to the repository and returns its stream as it is, without logging.
 */
#include "tovrik/application/use_cases/labels/watch_label.h"

namespace tovrik {

WatchLabel::WatchLabel(LabelsRepositoryPtr repository) : m_repository(std::move(repository)) {}

foundation::Stream<std::optional<Label>> WatchLabel::call(const QString &id) const
{
    return m_repository->watchLabel(id);
}

} // namespace tovrik
