#pragma once

#include "tovrik/application/use_cases/changelog/item_changelog_query.h"
#include "tovrik/application/use_cases/changelog/organization_changelog_query.h"
#include "tovrik/domain/changelog/changelog_enums.h"

#include "foundation/providers/family.h"
#include "foundation/providers/stream_provider.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace tovrik {

class WatchChangelogWithRelatedData;
class WatchOrganizationChangelogWithRelatedData;
class WatchDistinctUserIds;
struct ChangelogWithRelatedData;

// The key of one element's history.
struct ChangelogElementKey {
    QString elementId;
    ChangelogElementType elementType = ChangelogElementType::item;

    static constexpr const char *typeName = "ChangelogElementKey";
    static constexpr std::array<const char *, 2> fieldNames{"elementId", "elementType"};
    auto fields() const { return std::tie(elementId, elementType); }
    friend bool operator==(const ChangelogElementKey &, const ChangelogElementKey &) = default;
    TOVRIK_RECORD(ChangelogElementKey)
};

extern const foundation::Provider<std::shared_ptr<const WatchChangelogWithRelatedData>> watchChangelogWithRelatedDataProvider;
extern const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, ChangelogElementKey> watchChangelogWithRelatedDataCallFamily;
// The history of one item.
foundation::StreamProvider<QList<ChangelogWithRelatedData>> watchChangelogWithRelatedDataCallProvider(const QString &elementId);
// One item's history narrowed to a kind of change and read to a limit, in SQL (the item history
// sheet reads it page by page).
extern const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, ItemChangelogQuery> watchItemChangelogPageProvider;

extern const foundation::Provider<std::shared_ptr<const WatchOrganizationChangelogWithRelatedData>> watchOrganizationChangelogWithRelatedDataProvider;
extern const foundation::StreamFamilyProvider<QList<ChangelogWithRelatedData>, OrganizationChangelogQuery> watchOrganizationChangelogCallProvider;
// The number of entries of the organisation history for a query, its limit aside (keyed without it).
extern const foundation::StreamFamilyProvider<int, OrganizationChangelogQuery> watchOrganizationChangelogCountProvider;

extern const foundation::Provider<std::shared_ptr<const WatchDistinctUserIds>> watchDistinctUserIdsUseCaseProvider;

extern const foundation::StreamProvider<QStringList> watchDistinctUserIdsCallProvider;
// The same of one organisation's history, whichever organisation is current (keyed by its id).
extern const foundation::StreamFamilyProvider<QStringList, QString> watchOrganizationDistinctUserIdsProvider;

} // namespace tovrik
