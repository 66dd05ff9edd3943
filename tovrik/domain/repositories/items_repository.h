#pragma once

#include "tovrik/domain/changelog/edit_history.h"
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

// The items of the current organisation. Writes stamp the organisation and the current user; a
// write given `history` writes the edit's history entries in its own transaction.
class ItemsRepository {
public:
    virtual ~ItemsRepository() = default;
    virtual foundation::TaskEither<RepositoryErrorPtr, Item> createItem(const Item &item, const HistoryOf<Item> &history = {}) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItems(const QList<Item> &items) const = 0;
    // Keeps each item's own organisation; no organisation check.
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>>
    createItemsWithDefinedOrganization(const QList<Item> &items) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, Item> updateItem(const Item &item, const HistoryOf<Item> &history = {}) const = 0;
    virtual foundation::TaskEither<RepositoryErrorPtr, QList<Item>> bulkUpdateItems(const QList<Item> &items,
                                                                                     const HistoryOf<QList<Item>> &history = {}) const = 0;
    // Removes the item's tag links in the same transaction.
    virtual foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteItem(const QString &id,
                                                                                    const HistoryOf<foundation::Unit> &history = {}) const = 0;
    // Answers the number of ids given.
    virtual foundation::TaskEither<RepositoryErrorPtr, int> bulkDeleteItems(const QStringList &ids, const HistoryOf<int> &history = {}) const = 0;
    virtual foundation::Stream<QList<Item>> watchItems(const std::optional<ItemsFilter> &filter = std::nullopt) const = 0;
    virtual foundation::Stream<std::optional<Item>> watchItem(const QString &id) const = 0;
    // The codes (itemId) of the items that start with `prefix`, letter case counting. This default
    // reads every item; implementations over a database ask it for the codes alone.
    virtual foundation::Stream<QStringList> watchItemCodesStartingWith(const QString &prefix) const
    {
        return watchItems().map([prefix](const QList<Item> &items) {
            QStringList codes;
            for (const Item &item : items) {
                if (item.itemId.startsWith(prefix))
                    codes.append(item.itemId);
            }
            return codes;
        });
    }
};
using ItemsRepositoryPtr = std::shared_ptr<ItemsRepository>;

} // namespace tovrik
