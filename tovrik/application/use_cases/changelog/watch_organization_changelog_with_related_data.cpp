#include "tovrik/application/use_cases/changelog/watch_organization_changelog_with_related_data.h"

#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"
#include "tovrik/domain/filters/items_filter.h"

#include "foundation/async_map_in_order.h"
#include "foundation/first_value.h"
#include "foundation/futures.h"

namespace tovrik {

namespace {

struct OrganizationHistoryLookups {
    QHash<QString, Label> labels;
    QHash<QString, Item> items;
    QHash<QString, User> users;
};

QList<ChangelogWithRelatedData> joinOrganizationHistory(const QList<Changelog> &entries, const OrganizationHistoryLookups &found)
{
    const QHash<QString, LabelType> elementTypes = ChangelogLabelResolver::resolveElementLabelTypes(entries, found.labels);
    QList<ChangelogWithRelatedData> records;
    records.reserve(entries.size());
    for (const Changelog &entry : entries) {
        ChangelogWithRelatedData record{.changelog = entry};
        if (entry.elementType == ChangelogElementType::item) {
            record.itemId = entry.elementId;
            if (const auto item = found.items.constFind(entry.elementId); item != found.items.cend()) {
                record.itemName = item->name;
                record.itemFound = true;
            } else if (entry.data.contains(QStringLiteral("name"))) {
                record.itemName = entry.data.value(QStringLiteral("name")).oldValue;
            }
        } else {
            record.labelId = entry.elementId;
            if (const auto label = found.labels.constFind(entry.elementId); label != found.labels.cend())
                record.labelName = label->name;
        }
        const auto elementType = elementTypes.constFind(entry.elementId);
        ResolvedChangelogLabels::fromChangelog(entry, elementType == elementTypes.cend() ? std::nullopt : std::optional<LabelType>(*elementType),
                                               found.labels)
            .applyTo(record);
        const QString userId = entry.userId.value_or(QString());
        if (const auto user = found.users.constFind(userId); !userId.isEmpty() && user != found.users.cend() && user->name)
            record.userName = user->name;
        else
            record.userName = entry.userName;
        if (!record.userName && !userId.isEmpty())
            record.userIdDisplay = WatchOrganizationChangelogWithRelatedData::ellipsizeUserId(userId);
        records.append(record);
    }
    return records;
}

} // namespace

QString WatchOrganizationChangelogWithRelatedData::ellipsizeUserId(const QString &userId)
{
    return userId.size() > 15 ? QStringLiteral("...") + userId.right(15) : userId;
}

namespace {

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

foundation::Stream<int> WatchOrganizationChangelogWithRelatedData::count(const OrganizationChangelogQuery &query) const
{
    return m_changelogs->watchChangelogCount(configOfHistoryQuery(query));
}

foundation::Stream<QList<ChangelogWithRelatedData>> WatchOrganizationChangelogWithRelatedData::call(const OrganizationChangelogQuery &query) const
{
    const auto resolver = std::make_shared<ChangelogLabelResolver>(m_labels);
    const RecentChangelogForItemsConfig config = configOfHistoryQuery(query);
    const ItemsRepositoryPtr itemsRepository = m_items;
    const UserRepositoryPtr usersRepository = m_users;
    return foundation::asyncMapInOrder<QList<ChangelogWithRelatedData>>(
        m_changelogs->watchRecentChangelogForItems(config), [resolver, itemsRepository, usersRepository](const QList<Changelog> &entries) {
            OrderedSet<QString> itemIds;
            OrderedSet<QString> userIds;
            OrderedSet<QString> labelIds = ChangelogLabelResolver::extractLabelIds(entries);
            for (const Changelog &entry : entries) {
                if (entry.elementType == ChangelogElementType::item)
                    itemIds.insert(entry.elementId);
                else
                    labelIds.insert(entry.elementId);
                if (entry.userId && !entry.userId->isEmpty())
                    userIds.insert(*entry.userId);
            }
            // The three look-ups start together; the list is joined once all have answered.
            QFuture<QHash<QString, Label>> labels = resolver->loadLabelsAsMap(labelIds);
            QFuture<QHash<QString, Item>> items = foundation::readyFuture(QHash<QString, Item>{});
            if (!itemIds.isEmpty()) {
                ItemsFilter filter;
                filter.ids = itemIds.values();
                items = foundation::firstValue(itemsRepository->watchItems(filter)).then([](const QList<Item> &list) {
                    QHash<QString, Item> byId;
                    for (const Item &item : list)
                        byId.insert(item.id, item);
                    return byId;
                });
            }
            QFuture<QHash<QString, User>> users = foundation::readyFuture(QHash<QString, User>{});
            if (!userIds.isEmpty()) {
                users = foundation::onMainThread(usersRepository->getUsersByIds(userIds.values())).then([](const QList<User> &list) {
                    QHash<QString, User> byId;
                    for (const User &user : list)
                        byId.insert(user.id, user);
                    return byId;
                });
            }
            QObject *context = foundation::mainThreadContext();
            return labels
                .then(context,
                      [entries, items, users, context](const QHash<QString, Label> &labelMap) mutable {
                          return items
                              .then(context,
                                    [entries, users, labelMap, context](const QHash<QString, Item> &itemMap) mutable {
                                        return users.then(context, [entries, labelMap, itemMap](const QHash<QString, User> &userMap) {
                                            return joinOrganizationHistory(entries, {labelMap, itemMap, userMap});
                                        });
                                    })
                              .unwrap();
                      })
                .unwrap();
        });
}

} // namespace tovrik
