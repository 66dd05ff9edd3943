#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"

#include "foundation/stream.h"

namespace tovrik {

// The history of one item with the labels its entries name, newest first. Each delivered list is
// resolved with one label query, strictly in order of arrival.
class WatchChangelogWithRelatedData {
public:
    WatchChangelogWithRelatedData(ChangelogRepositoryPtr changelogs, LabelsRepositoryPtr labels)
        : m_changelogs(std::move(changelogs)), m_labels(std::move(labels))
    {
    }
    foundation::Stream<QList<ChangelogWithRelatedData>> call(const QString &elementId) const;

private:
    ChangelogRepositoryPtr m_changelogs;
    LabelsRepositoryPtr m_labels;
};

} // namespace tovrik
