#pragma once

#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/repositories/items_repository_impl_base.h"

namespace tovrik {

class ItemsRepositoryImpl final : public ItemsRepositoryImplBase, public ItemsRepository {
public:
    ItemsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                        OrganizationRepositoryPtr organizationRepository, LabelHierarchyRepositoryPtr labelHierarchy,
                        bool isLocalOnly, foundation::LoggerPtr logger, FtsHelpers ftsHelpers, QString currentUserId,
                        std::shared_ptr<const foundation::Clock> clock = nullptr);

    foundation::TaskEither<RepositoryErrorPtr, Item> createItem(const Item &item, const HistoryOf<Item> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItems(const QList<Item> &items) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItemsWithDefinedOrganization(const QList<Item> &items) const override;
    foundation::TaskEither<RepositoryErrorPtr, Item> updateItem(const Item &item, const HistoryOf<Item> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> bulkUpdateItems(const QList<Item> &items, const HistoryOf<QList<Item>> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteItem(const QString &id, const HistoryOf<foundation::Unit> &history = {}) const override;
    foundation::TaskEither<RepositoryErrorPtr, int> bulkDeleteItems(const QStringList &ids, const HistoryOf<int> &history = {}) const override;
    foundation::Stream<QList<Item>> watchItems(const std::optional<ItemsFilter> &filter = std::nullopt) const override;
    foundation::Stream<std::optional<Item>> watchItem(const QString &id) const override;
    foundation::Stream<QStringList> watchItemCodesStartingWith(const QString &prefix) const override;

    // A new item as createItem stores it: last modified by the current user, in the current
    // organisation.
    Item stampedForCreation(const Item &item) const;
    // Stores new items, stamped as above, on `connection` inside the caller's transaction (no
    // organisation check; one prepared statement); answers them as stored.
    QList<Item> insertNewItemsOn(replivo::SqliteConnection &connection, const QList<Item> &items) const;

private:
    QString m_currentUserId;
};

// The plain insert of one item row on an open connection.
void insertItemRow(replivo::SqliteConnection &connection, const Item &item);
// The plain inserts of item rows on an open connection, sharing one prepared statement.
void insertItemRows(replivo::SqliteConnection &connection, const QList<Item> &items);

} // namespace tovrik
