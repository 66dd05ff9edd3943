/*
 * Joins items to their location, type and tag labels for the screens, and writes the items_labels
 * links that tie labels to items. Labelled reads end in withLabels, which loads the labels, users
 * and links of a whole list with one statement per kind and assembles the result in memory. The
 * watch methods hand watchQuery the tables they depend on and a callback that reads afresh at each
 * run. Each write is one transaction: the label references are checked first, then the rows are
 * written, then the optional history entry is added on the same connection. The paging itself
 * comes from the base class, which calls back here for the labelled rows.
 */
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"

#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/mappers/item_mapper.h"
#include "tovrik/infrastructure/mappers/label_mapper.h"
#include "tovrik/infrastructure/mappers/stored_values.h"
#include "tovrik/infrastructure/mappers/typed_rows.h"
#include "tovrik/infrastructure/database/tables/items_labels_table.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/label_references.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"
#include "tovrik/infrastructure/repositories/edit_history_writer.h"

#include "foundation/ids.h"

#include <QHash>

namespace tovrik {

using foundation::TaskEither;
using foundation::Unit;

namespace {

// The order of the placeholders is shared by insertLink and by the batches built in
// bulkSetItemTags and insertItemLabelsOn. A change to the columns here has to be made in those
// value lists too.
const QString kLinkInsert = QStringLiteral(
    "INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?)");

// Writes one link under a fresh random id, with the same time as creation and update. It runs on
// the caller's connection and so belongs to the caller's transaction; the label is expected to
// have been checked before.
void insertLink(replivo::SqliteConnection &c, const QString &itemId, const QString &labelId, const QString &orgId,
                const QVariant &time)
{
    c.execute(kLinkInsert, {foundation::Ids::uuidV4(), itemId, labelId, orgId, time, time});
}

// Drops missing values and repeats and keeps the order of first appearance: A, none, B, A becomes
// A, B. A hundred items in one location thus ask for a single label.
QStringList distinct(const QList<std::optional<QString>> &values)
{
    QStringList result;
    QSet<QString> seen;
    for (const auto &value : values) {
        // The test for a value comes first, since dereferencing an empty optional is undefined.
        if (value && !seen.contains(*value)) {
            seen.insert(*value);
            result.append(*value);
        }
    }
    return result;
}

// Returns the labels keyed by id. An id without a row in this organisation is simply absent from
// the hash, and no ids means no statement. `kind` only words the log line: the label's type is not
// compared with it.
QHash<QString, Label> labelsById(replivo::SqliteConnection &c, const QStringList &ids, const foundation::LoggerPtr &logger,
                                 const QString &kind, const QString &orgId)
{
    QHash<QString, Label> labels;
    if (ids.isEmpty())
        return labels;
    // The unary plus takes the organisation out of SQLite's choice of index, so the rows are
    // looked up by id and the organisation is merely tested on them.
    const replivo::ResultSet rows =
        c.execute(QStringLiteral("SELECT * FROM labels WHERE %1 AND +organizationId = ?").arg(inBoundList(QStringLiteral("id"))),
                  {boundList(ids), orgId});
    for (const Label &label : labelsToDomain(rows))
        labels.insert(label.id, label);
    logger->debug(QStringLiteral("ItemsLabelsRepository: Fetched %1 %2 labels").arg(labels.size()).arg(kind));
    return labels;
}

// The items with their location, type, tags and last editor, read on one connection one statement
// after the other (a screenful's rows in one job of the database's thread, not one per statement).
QList<ItemWithLabels> withLabels(replivo::SqliteConnection &c, const QList<Item> &items, const QString &orgId,
                                 const foundation::LoggerPtr &logger)
{
    if (items.isEmpty())
        return {};
    logger->debug(QStringLiteral("ItemsLabelsRepository.itemsToItemsWithLabels: Processing %1 items").arg(items.size()));
    // One pass gathers the ids of every kind, so the number of statements stays the same for one
    // item or for a hundred. The lists may hold gaps and repeats here; distinct removes them
    // before the look-ups.
    QList<std::optional<QString>> locations, types, users;
    QStringList itemIds;
    for (const Item &item : items) {
        locations.append(item.locationId);
        types.append(item.typeId);
        users.append(item.lastModifiedByUserId);
        itemIds.append(item.id);
    }
    // Each look-up scoped to the organisation where its rows carry one.
    const QHash<QString, Label> locationLabels = labelsById(c, distinct(locations), logger, QStringLiteral("location"), orgId);
    const QHash<QString, Label> typeLabels = labelsById(c, distinct(types), logger, QStringLiteral("type"), orgId);
    const QStringList userIds = distinct(users);
    // Name and email by user id. Either may be empty on its own, which is why both are optional.
    QHash<QString, std::pair<std::optional<QString>, std::optional<QString>>> usersById;
    if (!userIds.isEmpty()) {
        for (const auto &row : c.execute(QStringLiteral("SELECT id, name, email FROM user WHERE ") + inBoundList(QStringLiteral("id")),
                                         {boundList(userIds)}))
            usersById.insert(row["id"].toString(), {readText(row["name"]), readText(row["email"])});
        logger->debug(QStringLiteral("ItemsLabelsRepository: Fetched %1 users for lastModifiedBy").arg(usersById.size()));
    }
    // The links are found by their items' index, then their labels by id: the unary plus and the
    // cross join keep SQLite from starting at the organisation's links or at the tags' links
    // instead, either of which walks every link of the register for a screenful of items.
    const replivo::ResultSet tagRows =
        c.execute(QStringLiteral("SELECT items_labels.itemId AS link_itemId, labels.* FROM items_labels "
                                 "CROSS JOIN labels ON labels.id = items_labels.labelId "
                                 "WHERE %1 AND +items_labels.organizationId = ? "
                                 "AND labels.type = ? ORDER BY labels.name COLLATE ui_name ASC")
                      .arg(inBoundList(QStringLiteral("items_labels.itemId"))),
                  {boundList(itemIds), orgId, QStringLiteral("tag")});
    logger->debug(QStringLiteral("ItemsLabelsRepository: Fetched %1 tag associations").arg(tagRows.size()));
    QHash<QString, QList<Label>> tagsByItem;
    const QList<Label> tags = labelsToDomain(tagRows);
    // Labels and rows are matched by position, so labelsToDomain must give one label per row in
    // row order. The rows are sorted by tag name across all items, and appending keeps that order
    // within each item: (i2, Blue), (i1, Red), (i2, Red) gives i2 the list Blue, Red.
    for (qsizetype i = 0; i < tags.size(); ++i)
        tagsByItem[tagRows.at(i)["link_itemId"].toString()].append(tags.at(i));
    QList<ItemWithLabels> result;
    result.reserve(items.size());
    // The result has one entry per given item, in the given order, whatever the look-ups found.
    // Callers may rely on that when they sorted the items beforehand.
    for (const Item &item : items) {
        // A user id without a row gives the default pair, so name and email stay empty just as for
        // an item with no last editor.
        const auto user = item.lastModifiedByUserId ? usersById.value(*item.lastModifiedByUserId)
                                                    : std::pair<std::optional<QString>, std::optional<QString>>();
        // The end iterator stands both for an item with no location and for a location id whose
        // label was not found. Either way the item is still returned, only without the label; the
        // type below is handled alike.
        const auto location = item.locationId ? locationLabels.constFind(*item.locationId) : locationLabels.cend();
        const auto type = item.typeId ? typeLabels.constFind(*item.typeId) : typeLabels.cend();
        result.append(ItemWithLabels{
            .item = item,
            .location = location != locationLabels.cend() ? std::optional<Label>(*location) : std::nullopt,
            .type = type != typeLabels.cend() ? std::optional<Label>(*type) : std::nullopt,
            .tags = tagsByItem.value(item.id),
            .lastModifiedByUserName = user.first,
            .lastModifiedByUserEmail = user.second,
        });
    }
    return result;
}

} // namespace

// The base class takes all the shared services; only the current user is kept here, to be stamped
// on items as their last modifier by the writing methods.
ItemsLabelsRepositoryImpl::ItemsLabelsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                                                     OrganizationRepositoryPtr organizationRepository,
                                                     LabelHierarchyRepositoryPtr labelHierarchy, bool isLocalOnly,
                                                     foundation::LoggerPtr logger, FtsHelpers ftsHelpers, QString currentUserId,
                                                     std::shared_ptr<const foundation::Clock> clock)
    : ItemsRepositoryImplBase(QStringLiteral("ItemsLabelsRepositoryImpl"), std::move(database), std::move(organizationId),
                              std::move(organizationRepository), std::move(labelHierarchy), isLocalOnly, std::move(logger),
                              ftsHelpers, std::move(clock)),
      m_currentUserId(std::move(currentUserId))
{
}

// An empty list is answered at once, without a job on the database's thread. The job captures the
// organisation and the logger by value instead of `this`, so it does not depend on the repository
// living until it runs.
QFuture<QList<ItemWithLabels>> ItemsLabelsRepositoryImpl::itemsToItemsWithLabels(const QList<Item> &items) const
{
    if (items.isEmpty())
        return readyFuture(QList<ItemWithLabels>());
    return database()->read([items, orgId = organizationId(), logger = logger()](replivo::SqliteConnection &c) {
        return withLabels(c, items, orgId, logger);
    });
}

// Works in two stages: prepareItemsQuery turns the filter into a query and the tables it reads,
// then watchQuery runs that query and attaches the labels to what it finds. When reading is not
// allowed the stream gives one empty list.
foundation::Stream<QList<ItemWithLabels>> ItemsLabelsRepositoryImpl::watchItemsWithLabels(const std::optional<ItemsFilter> &filter) const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemsWithLabels(filter: %1)")
                        .arg(filter ? filter->toString() : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchItemsWithLabels")))
        return emitOnce(QList<ItemWithLabels>());
    // The callbacks outlive this call, so they hold the repository through a shared pointer.
    // shared_from_this needs the object to be owned by a shared_ptr already; the cast is required
    // because it returns the base type.
    const auto self = std::static_pointer_cast<const ItemsLabelsRepositoryImpl>(shared_from_this());
    return deferredStream<QList<ItemWithLabels>>([self, filter] {
        return self->prepareItemsQuery(filter, QStringLiteral("ItemsLabelsRepository"), QStringLiteral("watchItemsWithLabels"))
            .then(QtFuture::Launch::Sync, [self](const PreparedItemsQuery &prepared) {
                // Copied because `prepared` is only a reference for the length of this
                // continuation, while the callback below is run later.
                const auto run = prepared.run;
                return watchQuery<QList<ItemWithLabels>>(self->database(), prepared.tables, [self, run] {
                    // The second step returns a future of its own, so unwrap flattens the nested
                    // pair. Items and labels are read in two jobs here, whereas firstItems and
                    // getItemsWithLabelsByIds read them in one.
                    return run()
                        .then(QtFuture::Launch::Sync, [self](const QList<Item> &items) { return self->itemsToItemsWithLabels(items); })
                        .unwrap();
                });
            });
    });
}

// Prepared exactly like watchItemsWithLabels, but it runs the query's id form and adds no label
// look-ups, which suits a long list whose rows are loaded later by id.
foundation::Stream<QStringList> ItemsLabelsRepositoryImpl::watchItemIds(const std::optional<ItemsFilter> &filter) const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemIds(filter: %1)").arg(filter ? filter->toString() : QStringLiteral("null")));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchItemIds")))
        return emitOnce(QStringList());
    const auto self = std::static_pointer_cast<const ItemsLabelsRepositoryImpl>(shared_from_this());
    return deferredStream<QStringList>([self, filter] {
        return self->prepareItemsQuery(filter, QStringLiteral("ItemsLabelsRepository"), QStringLiteral("watchItemIds"))
            .then(QtFuture::Launch::Sync, [self](const PreparedItemsQuery &prepared) {
                return watchQuery<QStringList>(self->database(), prepared.tables, prepared.runIds);
            });
    });
}

// An absent result and an empty list differ: absent means that no page could be given, because
// reading was refused or failed, while an empty list means that nothing matched.
QFuture<std::optional<QStringList>> ItemsLabelsRepositoryImpl::firstItemIds(const std::optional<ItemsFilter> &filter, int rows) const
{
    if (!canRead(QStringLiteral("ItemsLabelsRepository.firstItemIds")))
        return readyFuture(std::optional<QStringList>());
    // A failed read leaves the page to the whole list.
    return firstPage(filter, rows)
        .then(QtFuture::Launch::Sync, [](const std::optional<ItemsFirstPage> &page) { return page ? std::optional(page->ids) : std::nullopt; })
        .onFailed([](const std::exception &) { return std::optional<QStringList>(); });
}

// `rows` limits the ids and `shownRows` the items read in full: with 200 and 30 the page has up to
// 200 ids but labelled rows for at most the first 30. Ids that a search adds by its code top-up
// come without rows, so the rows may be fewer than `shownRows` even when there are enough ids.
QFuture<std::optional<ItemsFirstPage>> ItemsLabelsRepositoryImpl::firstItems(const std::optional<ItemsFilter> &filter, int rows, int shownRows) const
{
    if (!canRead(QStringLiteral("ItemsLabelsRepository.firstItems")))
        return readyFuture(std::optional<ItemsFirstPage>());
    // The base class calls this on the connection that has just read the ids, within the same job,
    // and not at all when the page is empty. It captures values instead of `this` because it runs
    // after firstItems has returned.
    const auto readRows = [shownRows, orgId = organizationId(), logger = logger()](replivo::SqliteConnection &c, const QStringList &ids) {
        return withLabels(c, readItemsByIds(c, ids.mid(0, shownRows)), orgId, logger);
    };
    return firstPage(filter, rows, readRows).onFailed([](const std::exception &) { return std::optional<ItemsFirstPage>(); });
}

// A failed read is logged and answered with an empty list, so callers get the same result as when
// none of the ids exists.
QFuture<QList<ItemWithLabels>> ItemsLabelsRepositoryImpl::getItemsWithLabelsByIds(const QStringList &ids) const
{
    if (ids.isEmpty() || !canRead(QStringLiteral("ItemsLabelsRepository.getItemsWithLabelsByIds")))
        return readyFuture(QList<ItemWithLabels>());
    const auto self = std::static_pointer_cast<const ItemsLabelsRepositoryImpl>(shared_from_this());
    // The rows and their labels in one job of the database's thread.
    return database()
        ->read([ids, orgId = organizationId(), logger = logger()](replivo::SqliteConnection &c) {
            return withLabels(c, readItemsByIds(c, ids), orgId, logger);
        })
        .onFailed([self](const std::exception &error) {
            self->logger()->error(QStringLiteral("ItemsLabelsRepository.getItemsWithLabelsByIds failed: %1").arg(QString::fromUtf8(error.what())));
            return QList<ItemWithLabels>();
        });
}

// Gives an empty optional when the item does not exist or belongs to another organisation, and
// again once it is deleted while being watched. The three watched tables cover the item's row, its
// labels' own rows and the links between them.
foundation::Stream<std::optional<ItemWithLabels>> ItemsLabelsRepositoryImpl::watchItemWithLabels(const QString &id) const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemWithLabels(%1)").arg(id));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchItemWithLabels")))
        return emitOnce(std::optional<ItemWithLabels>());
    const auto self = std::static_pointer_cast<const ItemsLabelsRepositoryImpl>(shared_from_this());
    const QString orgId = organizationId();
    return watchQuery<std::optional<ItemWithLabels>>(
        database(), {QStringLiteral("items"), QStringLiteral("labels"), QStringLiteral("items_labels")}, [self, id, orgId] {
            return self->database()
                ->getAll(QStringLiteral("SELECT * FROM items WHERE id = ? AND organizationId = ?"), {id, orgId})
                .then(QtFuture::Launch::Sync,
                      [self, id](const replivo::ResultSet &rows) {
                          // At most one item is expected. With none, itemsToItemsWithLabels
                          // returns its empty list without a statement, and that becomes the empty
                          // optional below.
                          const QList<Item> items = itemsToDomain(rows);
                          return self->itemsToItemsWithLabels(items).then(QtFuture::Launch::Sync, [self, id](const QList<ItemWithLabels> &all) {
                              self->logger()->debug(QStringLiteral("ItemsLabelsRepository.watchItemWithLabels(%1): found=%2")
                                                        .arg(id, all.isEmpty() ? "false" : "true"));
                              return all.isEmpty() ? std::optional<ItemWithLabels>() : std::optional<ItemWithLabels>(all.first());
                          });
                      })
                .unwrap();
        });
}

// Items without links get no key in the map, so a missing key has to be read as an empty list. The
// statement sets no order, unlike the one in withLabels; callers that show the labels must not
// count on one.
QFuture<QMap<QString, QList<Label>>> ItemsLabelsRepositoryImpl::getTagsForItems(const QStringList &itemIds) const
{
    if (itemIds.isEmpty())
        return readyFuture(QMap<QString, QList<Label>>());
    // By the items' index, not the organisation's (see itemsToItemsWithLabels).
    return database()
        ->getAll(QStringLiteral("SELECT items_labels.itemId AS link_itemId, labels.* FROM items_labels "
                                "CROSS JOIN labels ON labels.id = items_labels.labelId "
                                "WHERE %1 AND +items_labels.organizationId = ?")
                     .arg(inBoundList(QStringLiteral("items_labels.itemId"))),
                 {boundList(itemIds), organizationId()})
        .then(QtFuture::Launch::Sync, [](const replivo::ResultSet &rows) {
            QMap<QString, QList<Label>> result;
            const QList<Label> labels = labelsToDomain(rows);
            for (qsizetype i = 0; i < labels.size(); ++i)
                result[rows.at(i)["link_itemId"].toString()].append(labels.at(i));
            return result;
        });
}

// Both tables matter: a link added or removed changes the set, and a renamed label changes the
// text and the order. The callback captures the database and the logger rather than the repository
// itself.
foundation::Stream<QList<Label>> ItemsLabelsRepositoryImpl::watchTagsForItem(const QString &itemId) const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.watchTagsForItem(%1)").arg(itemId));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.watchTagsForItem")))
        return emitOnce(QList<Label>());
    const auto database = this->database();
    const auto logger = this->logger();
    const QString orgId = organizationId();
    return watchQuery<QList<Label>>(database, {QStringLiteral("labels"), QStringLiteral("items_labels")}, [database, logger, itemId, orgId] {
        return database
            ->getAll(QStringLiteral("SELECT labels.* FROM labels INNER JOIN items_labels ON items_labels.labelId = labels.id "
                                    "WHERE items_labels.itemId = ? AND +items_labels.organizationId = ? AND labels.type = 'tag' "
                                    "ORDER BY labels.name COLLATE ui_name ASC"),
                     {itemId, orgId})
            .then(QtFuture::Launch::Sync, [logger, itemId](const replivo::ResultSet &rows) {
                const QList<Label> labels = labelsToDomain(rows);
                logger->debug(QStringLiteral("ItemsLabelsRepository.watchTagsForItem(%1): %2 tags").arg(itemId, QString::number(labels.size())));
                return labels;
            });
    });
}

// The bulk method with a list of one, so the same rules hold: the given tags replace the present
// ones, and an empty list removes them all.
TaskEither<RepositoryErrorPtr, Unit> ItemsLabelsRepositoryImpl::setItemTags(const QString &itemId, const QStringList &tagIds,
                                                                   const HistoryOf<ItemTagsChange> &history) const
{
    return bulkSetItemTags({itemId}, tagIds, history);
}

// Replaces rather than adds: each item ends up with the given tags, so 3 items and 2 tags leave 6
// links, and no tags leaves none. No items counts as success without a transaction or a history
// entry. Delete, insert, item update and history share one transaction, so no item is left
// stripped of its tags halfway.
TaskEither<RepositoryErrorPtr, Unit> ItemsLabelsRepositoryImpl::bulkSetItemTags(const QStringList &itemIds, const QStringList &tagIds,
                                                                       const HistoryOf<ItemTagsChange> &history) const
{
    logger()->info(QStringLiteral("ItemsLabelsRepository.bulkSetItemTags(%1 items, %2 tags)").arg(itemIds.size()).arg(tagIds.size()));
    if (itemIds.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, Unit>(foundation::unit);
    const auto database = this->database();
    const auto logger = this->logger();
    const auto clock = clockPtr();
    const QString userId = m_currentUserId;
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Unit>([database, logger, clock, userId, itemIds, tagIds, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([=](replivo::SqliteConnection &c) {
                // Taken before the first write of the transaction and handed to writeOn at the
                // end. Moved below the writes, it would mark a different point.
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // Stands before the delete so that an unusable tag stops the work before anything
                // has changed. Nothing is returned, so a refusal has to arrive as an exception,
                // which ends the transaction.
                LabelReferences::requireLinked(c, tagIds);
                // The items' own indexes find them (the organisation's would walk all its rows).
                const QVariant items = boundList(itemIds);
                ItemTagsChange change;
                // The old links must be read before the delete below, after which they are gone.
                // Items that had none get no key in `before`. Without a history callback both
                // reads are skipped.
                if (history) {
                    for (const replivo::Row &row : c.execute(QStringLiteral("SELECT k.itemId, k.labelId FROM items_labels k JOIN labels l ON l.id = k.labelId"
                                                                            " WHERE %1 AND +k.organizationId = ? ORDER BY l.name COLLATE ui_name, l.id")
                                                                 .arg(inBoundList(QStringLiteral("k.itemId"))),
                                                             {items, orgId}))
                        change.before[row.at(0).toString()].append(row.at(1).toString());
                    // Read back from the labels instead of copied from `tagIds`, so that `after`
                    // has the same name order as `before` and holds each id once. If t1 is Blue
                    // and t2 is Red, the choice t2, t1 is recorded as t1, t2.
                    for (const replivo::Row &row : c.execute(QStringLiteral("SELECT id FROM labels WHERE %1 ORDER BY name COLLATE ui_name, id")
                                                                 .arg(inBoundList(QStringLiteral("id"))),
                                                             {boundList(tagIds)}))
                        change.after.append(row.at(0).toString());
                }
                // Removes the links that stay as well as those that go. A tag kept by the user
                // therefore gets a new link with a new id and a new creation time.
                c.execute(QStringLiteral("DELETE FROM items_labels WHERE %1 AND +organizationId = ?").arg(inBoundList(QStringLiteral("itemId"))),
                          {items, orgId});
                logger->debug(QStringLiteral("ItemsLabelsRepository.bulkSetItemTags: Deleted existing tags for %1 items").arg(itemIds.size()));
                // Read once, so all links of this change carry the same time.
                const QVariant linkTime = storedDate(clock->now());
                QList<QVariantList> links;
                links.reserve(itemIds.size() * tagIds.size());
                for (const QString &itemId : itemIds)
                    for (const QString &tagId : tagIds)
                        links.append({foundation::Ids::uuidV4(), itemId, tagId, orgId, linkTime, linkTime});
                c.executeBatch(kLinkInsert, links);
                logger->debug(QStringLiteral("ItemsLabelsRepository.bulkSetItemTags: Inserted %1 tag associations").arg(links.size()));
                // Tags live in their own table, so without this the item's row would show neither
                // who changed it nor when.
                c.execute(QStringLiteral("UPDATE items SET lastModifiedByUserId = ?, updatedAt = ? WHERE %1 AND +organizationId = ?")
                              .arg(inBoundList(QStringLiteral("id"))),
                          {userId, storedDate(clock->now()), items, orgId});
                if (history)
                    edit_history::writeOn(c, history(change), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger] {
                logger->info(QStringLiteral("ItemsLabelsRepository.bulkSetItemTags: SUCCESS"));
                return foundation::unit;
            });
    });
}

// Creates the items and their links in one transaction, so an item is never stored without its
// tags. The returned items are the stamped copies, not the ones passed in.
TaskEither<RepositoryErrorPtr, QList<Item>> ItemsLabelsRepositoryImpl::createItemsWithTags(const QList<Item> &items, const QStringList &tagIds,
                                                                                          const HistoryOf<QList<Item>> &history) const
{
    logger()->info(QStringLiteral("ItemsLabelsRepository.createItemsWithTags(%1 items, %2 tags)").arg(items.size()).arg(tagIds.size()));
    // The organisation and, as for every created item, the current user as last modifier.
    QList<Item> stamped;
    // Stamped before the transaction starts, so the stored row, the history entry and the returned
    // item all carry the same values.
    for (const Item &item : items)
        stamped.append(item.copyWith({.lastModifiedByUserId = m_currentUserId, .organizationId = organizationId()}));
    const auto database = this->database();
    const auto logger = this->logger();
    const auto clock = clockPtr();
    const bool localOnly = isLocalOnly();
    return withValidatedTask<QList<Item>>([database, logger, clock, stamped, tagIds, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([=](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // Both checks come before the first insert and cover the whole request: one bad
                // reference in the last item keeps the first from being created too.
                LabelReferences::requireForNewItems(c, stamped);
                LabelReferences::requireLinked(c, tagIds);
                const QVariant linkTime = storedDate(clock->now());
                // Each item's row goes in before the links that point to it. For 3 items and 2
                // tags this makes 3 item rows and 6 links.
                for (const Item &item : stamped) {
                    insertItemRow(c, item);
                    for (const QString &tagId : tagIds)
                        insertLink(c, item.id, tagId, orgId, linkTime);
                }
                if (history)
                    edit_history::writeOn(c, history(stamped), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                logger->info(QStringLiteral("ItemsLabelsRepository.createItemsWithTags: SUCCESS (%1 items)").arg(stamped.size()));
                return stamped;
            });
    });
}

// Only adds links: existing ones stay, the items' last modifier is untouched and no history is
// written. For replacing tags there is bulkSetItemTags.
TaskEither<RepositoryErrorPtr, Unit> ItemsLabelsRepositoryImpl::createItemLabels(const QList<QPair<QString, QStringList>> &labelIdsByItem) const
{
    logger()->info(QStringLiteral("ItemsLabelsRepository.createItemLabels(%1 items)").arg(labelIdsByItem.size()));
    if (labelIdsByItem.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, Unit>(foundation::unit);
    const auto database = this->database();
    const auto logger = this->logger();
    const auto self = std::static_pointer_cast<const ItemsLabelsRepositoryImpl>(shared_from_this());
    // The organisation id handed over is not needed, since insertItemLabelsOn takes it from the
    // repository; the wrapper is used for its validation.
    return withValidatedTask<Unit>([database, logger, self, labelIdsByItem](const QString &) {
        return database
            ->writeTransaction([=](replivo::SqliteConnection &c) { self->insertItemLabelsOn(c, labelIdsByItem); })
            .then(QtFuture::Launch::Sync, [logger] {
                logger->info(QStringLiteral("ItemsLabelsRepository.createItemLabels: SUCCESS"));
                return foundation::unit;
            });
    });
}

// Opens no transaction itself, so it can take part in a larger one on the same connection; the
// caller must have one open if the links are to be stored all or none.
void ItemsLabelsRepositoryImpl::insertItemLabelsOn(replivo::SqliteConnection &connection,
                                                   const QList<QPair<QString, QStringList>> &labelIdsByItem) const
{
    // The labels of all items are gathered for a single check ahead of the inserts. For i1 with a,
    // b and i2 with a, the check gets a, b, a and three links follow; an item with an empty list
    // adds none.
    QStringList linked;
    for (const auto &[itemId, labelIds] : labelIdsByItem)
        linked.append(labelIds);
    LabelReferences::requireLinked(connection, linked);
    const QVariant linkTime = storedDate(clock().now());
    QList<QVariantList> links;
    for (const auto &[itemId, labelIds] : labelIdsByItem)
        for (const QString &labelId : labelIds)
            links.append({foundation::Ids::uuidV4(), itemId, labelId, organizationId(), linkTime, linkTime});
    connection.executeBatch(kLinkInsert, links);
}

QFuture<QList<ItemLabel>> ItemsLabelsRepositoryImpl::getItemLabels() const
{
    logger()->debug(QStringLiteral("ItemsLabelsRepository.getItemLabels(orgId: %1)").arg(organizationId()));
    if (!canRead(QStringLiteral("ItemsLabelsRepository.getItemLabels")))
        return readyFuture(QList<ItemLabel>());
    // julianday compares the creation times as moments, not as text, so differently written times
    // still sort correctly. A time SQLite cannot read becomes NULL and sorts first; the id settles
    // ties, which keeps the order the same from one call to the next.
    return database()
        ->getAll(QStringLiteral("SELECT * FROM items_labels WHERE organizationId = ? ORDER BY julianday(createdAt) ASC, id ASC"),
                 {organizationId()})
        .then(QtFuture::Launch::Sync, [logger = logger()](const replivo::ResultSet &rows) {
            // The links go into the user's backup: a time that cannot be read is left out (and
            // logged) rather than failing the whole backup.
            QList<ItemLabel> links;
            links.reserve(rows.size());
            for (const replivo::Row &row : rows) {
                const QString id = row[QStringLiteral("id")].toString();
                const auto time = [&](const QString &column) -> std::optional<foundation::DateTime> {
                    const QString text = row[column].toString();
                    const auto parsed = foundation::DateTime::parseStoredText(text);
                    if (parsed.isRight())
                        return parsed.right();
                    logger->warning(QStringLiteral("ItemsLabelsRepository.getItemLabels: unreadable %1 of link %2: \"%3\"").arg(column, id, text));
                    return std::nullopt;
                };
                // The link is kept even when a time is unreadable, and the two times are judged
                // separately, so one may be empty while the other is set.
                links.append(ItemLabel{.id = id,
                                       .itemId = row[QStringLiteral("itemId")].toString(),
                                       .labelId = row[QStringLiteral("labelId")].toString(),
                                       .organizationId = row[QStringLiteral("organizationId")].toString(),
                                       .createdAt = time(QStringLiteral("createdAt")),
                                       .updatedAt = time(QStringLiteral("updatedAt"))});
            }
            return links;
        });
}

} // namespace tovrik
