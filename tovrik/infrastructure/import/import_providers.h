#pragma once

#include "tovrik/infrastructure/import/import_repository_impl.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

#include "foundation/providers/providers.h"

#include <stdexcept>

namespace tovrik {

namespace detail {

// The database-backed repository behind `provider`: the import writes through its row functions.
template <typename Impl, typename Ptr>
std::shared_ptr<const Impl> databaseRepository(const Ptr &repository, const char *name)
{
    auto impl = std::dynamic_pointer_cast<const Impl>(repository);
    if (!impl)
        throw std::logic_error(std::string("The import needs the database repository of ") + name);
    return impl;
}

} // namespace detail

// The import over the current organisation, rebuilt with the repositories it writes through and
// with the stored user it names in the change entries.
inline const foundation::Provider<ImportRepositoryPtr> importRepositoryImplProvider(
    "importRepositoryImplProvider", [](foundation::Ref &ref) -> ImportRepositoryPtr {
        ref.watch(schemaRefreshTriggerProvider);
        const QString userId = detail::watchCurrentUserId(ref);
        const std::optional<QString> userName =
            ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.currentUserName; }));
        const ImportExecutor::Repositories repositories{
            .labels = detail::databaseRepository<LabelsRepositoryImpl>(ref.watch(labelsRepositoryProvider), "labels"),
            .items = detail::databaseRepository<ItemsRepositoryImpl>(ref.watch(itemsRepositoryProvider), "items"),
            .changelogs = detail::databaseRepository<ChangelogRepositoryImpl>(ref.watch(changelogRepositoryProvider), "change entries"),
            .itemLabels = detail::databaseRepository<ItemsLabelsRepositoryImpl>(ref.watch(itemsLabelsRepositoryProvider), "item labels"),
        };
        return std::make_shared<const ImportRepositoryImpl>(
            ref.watch(powerSyncInstanceProvider), ref.watch(currentOrganizationIdProvider), ref.watch(organizationRepositoryProvider),
            detail::watchLocalOnly(ref), ref.watch(loggerProvider), loadImportWords(), [userId] { return userId; },
            [userName] { return userName; }, repositories);
    });

} // namespace tovrik
