#pragma once

#include "tovrik/application/use_cases/changelog/organization_changelog_query.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/repositories/changelog_repository.h"

#include "foundation/stream.h"

namespace tovrik {

// The organisation's history with the item, label and user each entry is about. Each list comes
// with the rows it names from one read of the database and is joined as it arrives, so lists come
// out in the order the entries changed. A failed read delivers that list's error; later lists go
// on.
class WatchOrganizationChangelogWithRelatedData {
public:
    explicit WatchOrganizationChangelogWithRelatedData(ChangelogRepositoryPtr changelogs) : m_changelogs(std::move(changelogs)) {}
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
};

} // namespace tovrik
