#pragma once

#include "tovrik/domain/repositories/changelog_repository.h"

namespace tovrik {

// The distinct ids of the users who made the current organisation's recorded changes, in the
// order the database gives them; the repository's stream, unchanged.
class WatchDistinctUserIds {
public:
    explicit WatchDistinctUserIds(ChangelogRepositoryPtr repository) : m_repository(std::move(repository)) {}
    foundation::Stream<QStringList> call() const { return m_repository->watchDistinctUserIds(); }

private:
    ChangelogRepositoryPtr m_repository;
};

} // namespace tovrik
