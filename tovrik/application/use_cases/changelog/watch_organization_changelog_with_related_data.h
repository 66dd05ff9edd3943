#pragma once

#include "tovrik/application/use_cases/changelog/organization_changelog_query.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/repositories/changelog_repository.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/domain/repositories/labels_repository.h"
#include "tovrik/domain/repositories/user_repository.h"

#include "foundation/stream.h"

namespace tovrik {

// The organisation's history with the item, label and user each entry is about. Per delivered
// list: one label query, at most one item query and one user query; lists come out in the order
// the entries arrived. A failed user fetch delivers that list's error; later lists go on.
class WatchOrganizationChangelogWithRelatedData {
public:
    WatchOrganizationChangelogWithRelatedData(ChangelogRepositoryPtr changelogs, ItemsRepositoryPtr items, LabelsRepositoryPtr labels,
                                              UserRepositoryPtr users)
        : m_changelogs(std::move(changelogs)), m_items(std::move(items)), m_labels(std::move(labels)), m_users(std::move(users))
    {
    }
    // Read with a limit, the list is the newest `limit` entries of the query's stretch of the list
    // read without one, so a history reads its first page with a limit and each next page after
    // the last entry shown.
    foundation::Stream<QList<ChangelogWithRelatedData>> call(const OrganizationChangelogQuery &query = {}) const;
    // The number of entries call() gives for `query` without its limit and stretch, counted in SQL.
    foundation::Stream<int> count(const OrganizationChangelogQuery &query) const;

    // "..." and the last 15 characters of an id longer than 15; shorter ids whole.
    static QString ellipsizeUserId(const QString &userId);

private:
    ChangelogRepositoryPtr m_changelogs;
    ItemsRepositoryPtr m_items;
    LabelsRepositoryPtr m_labels;
    UserRepositoryPtr m_users;
};

} // namespace tovrik
