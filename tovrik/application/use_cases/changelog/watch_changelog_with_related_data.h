#pragma once

#include "tovrik/application/use_cases/changelog/item_changelog_query.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"

#include "foundation/stream.h"

namespace tovrik {

// The history of one item with the labels its entries name, newest first. Each delivered list is
// resolved with one label query, strictly in order of arrival. `page` reads it narrowed to one kind
// of change and to a limit, in SQL: its pages are the start of the whole list narrowed alike.
class WatchChangelogWithRelatedData {
public:
    WatchChangelogWithRelatedData(ChangelogRepositoryPtr changelogs, LabelsRepositoryPtr labels)
        : m_changelogs(std::move(changelogs)), m_labels(std::move(labels))
    {
    }
    foundation::Stream<QList<ChangelogWithRelatedData>> call(const QString &elementId) const;
    foundation::Stream<QList<ChangelogWithRelatedData>> page(const ItemChangelogQuery &query) const;

private:
    foundation::Stream<QList<ChangelogWithRelatedData>> withRelatedData(const foundation::Stream<QList<Changelog>> &stream) const;

    ChangelogRepositoryPtr m_changelogs;
    LabelsRepositoryPtr m_labels;
};

} // namespace tovrik
