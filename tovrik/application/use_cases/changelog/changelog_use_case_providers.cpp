/*
 * Connects the changelog repositories to the history streams in two layers. Plain providers build
 * the use case objects, and stream families call those objects with a query or element key. Item
 * history needs the labels repository beside the changelog repository, while organisation history
 * needs the changelog repository alone. The organisation families first pick the use case for the
 * query's organisation and then ask it for the list or the count.
 */
#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"

#include "tovrik/application/use_cases/changelog/watch_changelog_with_related_data.h"
#include "tovrik/application/use_cases/changelog/watch_organization_changelog_with_related_data.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"

namespace tovrik {

// The use case keeps nothing about a particular item, so one shared object serves every key of the
// families below.
const foundation::Provider<std::shared_ptr<const WatchChangelogWithRelatedData>> watchChangelogWithRelatedDataProvider(
    "watchChangelogWithRelatedDataProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const WatchChangelogWithRelatedData>(ref.watch(changelogRepositoryProvider), ref.watch(labelsRepositoryProvider));
    },
    {.dependencies = {changelogRepositoryProvider, labelsRepositoryProvider}});

const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, ChangelogElementKey> watchChangelogWithRelatedDataCallFamily(
    "watchChangelogWithRelatedDataCallProvider",
    [](foundation::Ref &ref, const ChangelogElementKey &key) { return ref.watch(watchChangelogWithRelatedDataProvider)->call(key.elementId); },
    {.dependencies = {watchChangelogWithRelatedDataProvider}});

foundation::StreamProvider<QList<ChangelogWithRelatedData>> watchChangelogWithRelatedDataCallProvider(const QString &elementId)
{
    // The type is fixed to item to match call(), which reads item entries.
    return watchChangelogWithRelatedDataCallFamily(ChangelogElementKey{elementId, ChangelogElementType::item});
}

// The whole query is the key, so reading the same item with limit 20 and with limit 40 makes two
// separate streams.
const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, ItemChangelogQuery> watchItemChangelogPageProvider(
    "watchItemChangelogPageProvider",
    [](foundation::Ref &ref, const ItemChangelogQuery &query) { return ref.watch(watchChangelogWithRelatedDataProvider)->page(query); },
    {.dependencies = {watchChangelogWithRelatedDataProvider}});

// No labels repository is needed, because the entries arrive together with the label rows they
// name.
const foundation::Provider<std::shared_ptr<const WatchOrganizationChangelogWithRelatedData>> watchOrganizationChangelogWithRelatedDataProvider(
    "watchOrganizationChangelogWithRelatedDataProvider",
    [](foundation::Ref &ref) {
        return std::make_shared<const WatchOrganizationChangelogWithRelatedData>(ref.watch(changelogRepositoryProvider));
    },
    {.dependencies = {changelogRepositoryProvider}});

namespace {

// The history of the query's organisation: the current one's unless another is named.
std::shared_ptr<const WatchOrganizationChangelogWithRelatedData> organizationHistoryOf(foundation::Ref &ref, const OrganizationChangelogQuery &query)
{
    if (!query.organizationId)
        return ref.watch(watchOrganizationChangelogWithRelatedDataProvider);
    // This object is held only while call() or count() runs. That suffices because the streams
    // they return do not capture the use case; a callback added there must not capture this.
    return std::make_shared<const WatchOrganizationChangelogWithRelatedData>(ref.watch(organizationChangelogRepositoryProvider(*query.organizationId)));
}

} // namespace

// Both providers are listed because the query decides which of them is watched.
const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, OrganizationChangelogQuery> watchOrganizationChangelogCallProvider(
    "watchOrganizationChangelogCallProvider",
    [](foundation::Ref &ref, const OrganizationChangelogQuery &query) { return organizationHistoryOf(ref, query)->call(query); },
    {.dependencies = {watchOrganizationChangelogWithRelatedDataProvider, organizationChangelogRepositoryProvider}});

// Limit and stretch are part of the key like the other fields, so a caller that leaves them out
// shares one count among all its pages.
const foundation::StreamFamilyProvider<int, OrganizationChangelogQuery> watchOrganizationChangelogCountProvider(
    "watchOrganizationChangelogCountProvider",
    [](foundation::Ref &ref, const OrganizationChangelogQuery &query) { return organizationHistoryOf(ref, query)->count(query); },
    {.dependencies = {watchOrganizationChangelogWithRelatedDataProvider, organizationChangelogRepositoryProvider}});

} // namespace tovrik
