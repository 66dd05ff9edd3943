/*
 * Builds the organisation's history records from entries that arrive together with the item names,
 * labels and user names they refer to. Both public streams translate the query with
 * configOfHistoryQuery; call then passes each list through joinOrganizationHistory, which does no
 * reads of its own. Names missing from the rows fall back to what the entry itself recorded.
 */
#include "tovrik/application/use_cases/changelog/watch_organization_changelog_with_related_data.h"

#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"

namespace tovrik {

namespace {

QList<ChangelogWithRelatedData> joinOrganizationHistory(const ChangelogWithNamedRows &found)
{
    const QList<Changelog> &entries = found.entries;
    const QHash<QString, LabelType> elementTypes = ChangelogLabelResolver::resolveElementLabelTypes(entries, found.labels);
    QList<ChangelogWithRelatedData> records;
    records.reserve(entries.size());
    for (const Changelog &entry : entries) {
        ChangelogWithRelatedData record{.changelog = entry};
        if (entry.elementType == ChangelogElementType::item) {
            record.itemId = entry.elementId;
            // The name in the item's row wins and marks the item as found. Without a row, the old
            // value of the entry's own "name" change is used, so an entry that recorded "Drill" as
            // the old name still shows it, and itemFound is left as it was.
            if (const auto name = found.itemNames.constFind(entry.elementId); name != found.itemNames.cend()) {
                record.itemName = *name;
                record.itemFound = true;
            } else if (entry.data.contains(QStringLiteral("name"))) {
                record.itemName = entry.data.value(QStringLiteral("name")).oldValue;
            }
        } else {
            // Every type other than item is treated as a label here; a further element type would
            // need a branch of its own.
            record.labelId = entry.elementId;
            if (const auto label = found.labels.constFind(entry.elementId); label != found.labels.cend())
                record.labelName = label->name;
        }
        const auto elementType = elementTypes.constFind(entry.elementId);
        ResolvedChangelogLabels::fromChangelog(entry, elementType == elementTypes.cend() ? std::nullopt : std::optional<LabelType>(*elementType),
                                               found.labels)
            .applyTo(record);
        const QString userId = entry.userId.value_or(QString());
        // The name is sought in the user rows, then in the entry. Only if both fail is the id
        // itself shown, shortened. An empty user id counts as no id, so it gives no display text.
        if (const auto name = found.userNames.constFind(userId); !userId.isEmpty() && name != found.userNames.cend())
            record.userName = *name;
        else
            record.userName = entry.userName;
        if (!record.userName && !userId.isEmpty())
            record.userIdDisplay = WatchOrganizationChangelogWithRelatedData::ellipsizeUserId(userId);
        records.append(record);
    }
    return records;
}

// List and count share this conversion, so a filter added here reaches both. The organisation id
// is not passed on: it has already served to choose the repository.
RecentChangelogForItemsConfig configOfHistoryQuery(const OrganizationChangelogQuery &query)
{
    return RecentChangelogForItemsConfig{.itemIds = query.itemIds,
                                         .userIds = query.userIds,
                                         .modificationType = query.modificationType,
                                         .afterDate = query.afterDate,
                                         .beforeDate = query.beforeDate,
                                         .limit = query.limit,
                                         .stretch = query.stretch};
}

} // namespace

QString WatchOrganizationChangelogWithRelatedData::ellipsizeUserId(const QString &userId)
{
    // An id of 20 characters becomes 18, the dots and its last 15; one of exactly 15 stays whole.
    return userId.size() > 15 ? QStringLiteral("...") + userId.right(15) : userId;
}

foundation::Stream<int> WatchOrganizationChangelogWithRelatedData::count(const OrganizationChangelogQuery &query) const
{
    return m_changelogs->watchChangelogCount(configOfHistoryQuery(query));
}

foundation::Stream<QList<ChangelogWithRelatedData>> WatchOrganizationChangelogWithRelatedData::call(const OrganizationChangelogQuery &query) const
{
    return m_changelogs->watchRecentChangelogWithNamedRows(configOfHistoryQuery(query)).map(joinOrganizationHistory);
}

} // namespace tovrik
