#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/filters/items_filter.h"

#include "foundation/stream.h"
#include "foundation/task.h"
#include "foundation/unit.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik {

// The items of the current organisation. Writes stamp the organisation and the current user.
class ItemsRepository {
public:
    virtual ~ItemsRepository() = default;
    virtual foundation::TaskEither<RepositoryErrorPtr, Item> createItem(const Item &item) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItems(const QList<Item> &items) const = 0;
    // Keeps each item's own organisation; no organisation check.
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>>
    createItemsWithDefinedOrganization(const QList<Item> &items) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, Item> updateItem(const Item &item) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>> bulkUpdateItems(const QList<Item> &items) const = 0;
    // Removes the item's tag links in the same transaction.
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteItem(const QString &id) const = 0;
    // Answers the number of ids given.
    virtual foundation::TaskEither<RepositoryErrorPtr, int> bulkDeleteItems(const QStringList &ids) const = 0;
    virtual foundation::Stream<QList<Item>> watchItems(const std::optional<ItemsFilter> &filter = std::nullopt) const = 0;
    virtual foundation::Stream<std::optional<Item>> watchItem(const QString &id) const = 0;
};
using ItemsRepositoryPtr = std::shared_ptr<ItemsRepository>;

} // namespace tovrik
