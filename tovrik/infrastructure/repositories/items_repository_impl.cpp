/*
 * Stores items in SQLite and streams them back. Creations and updates first stamp copies of the
 * items with the current user, then run one write transaction that checks the label references,
 * writes the rows and, where the caller gave a history callable, adds the history entry; deletions
 * take the same path without stamp or check. Where history is written, the queue mark must be
 * taken before the first row changes, because writeOn receives it afterwards. Most writes get
 * their organisation from withValidatedTask, while the streams first ask canRead and emit a single
 * empty value when it refuses.
 */
#include "tovrik/infrastructure/repositories/items_repository_impl.h"

#include "tovrik/infrastructure/mappers/item_mapper.h"
#include "tovrik/infrastructure/mappers/typed_rows.h"
#include "tovrik/infrastructure/database/app_database.h"
#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/repositories/edit_history_writer.h"
#include "tovrik/infrastructure/repositories/label_references.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

namespace tovrik {

using foundation::TaskEither;
using foundation::Unit;

namespace {

// Binds the id first and the organisation second, so parameter lists must keep that order. A row
// with the right id in another organisation does not match.
const QString kInOrganization = QStringLiteral("id = ? AND organizationId = ?");

// Every column of the item but its id, in the row of that id in the organisation.
void updateItemRow(replivo::SqliteConnection &connection, const Item &item, const QString &organizationId)
{
    // The row is looked up by the organisation passed in, not by the one the item carries.
    updateRowsOn(connection, ItemRow::descriptor(), itemToCompanion(item).columnValues(), kInOrganization, {item.id, organizationId});
}

// The least text above every text that starts with `prefix` in SQLite's order of texts (bytes of
// UTF-8, which is the order of code points): the prefix with its last character one higher. None
// for an empty prefix or one ending in the last code point.
std::optional<QString> prefixEnd(const QString &prefix)
{
    // Works on whole code points, since a character above U+FFFF takes two UTF-16 units in a
    // QString and raising one unit alone could break the pair.
    QList<uint> points = prefix.toUcs4();
    // The empty test must come first, because last() on an empty list is undefined.
    if (points.isEmpty() || points.last() >= 0x10FFFF)
        return std::nullopt;
    // "AB" gives "AC", and "A9" gives "A:", the next code point after "9". U+D800 to U+DFFF are
    // surrogates and not characters, so U+D7FF steps straight to U+E000.
    points.last() = points.last() + 1 == 0xD800 ? 0xE000 : points.last() + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

} // namespace

// Writes the item exactly as given: stamping and the label check are the caller's duty, as is the
// surrounding transaction.
void insertItemRow(replivo::SqliteConnection &connection, const Item &item)
{
    AppDatabase::insertOn(connection, ItemRow::descriptor(), itemToCompanion(item).columnValues());
}

// Converts all the items before the first write and hands them over in one call. Like
// insertItemRow, it neither stamps nor checks.
void insertItemRows(replivo::SqliteConnection &connection, const QList<Item> &items)
{
    QList<ColumnValues> rows;
    rows.reserve(items.size());
    for (const Item &item : items)
        rows.append(itemToCompanion(item).columnValues());
    AppDatabase::insertAllOn(connection, ItemRow::descriptor(), rows);
}

// The user id is kept here because the base constructor does not take it; everything else is
// passed on to the base.
ItemsRepositoryImpl::ItemsRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database, QString organizationId,
                                         OrganizationRepositoryPtr organizationRepository,
                                         LabelHierarchyRepositoryPtr labelHierarchy, bool isLocalOnly,
                                         foundation::LoggerPtr logger, FtsHelpers ftsHelpers, QString currentUserId,
                                         std::shared_ptr<const foundation::Clock> clock)
    : ItemsRepositoryImplBase(QStringLiteral("ItemsRepositoryImpl"), std::move(database), std::move(organizationId),
                              std::move(organizationRepository), std::move(labelHierarchy), isLocalOnly, std::move(logger),
                              ftsHelpers, std::move(clock)),
      m_currentUserId(std::move(currentUserId))
{
}

// Works on a copy and overrides whatever user and organisation the item came with. Times are not
// set here, so the caller must have filled them in.
Item ItemsRepositoryImpl::stampedForCreation(const Item &item) const
{
    return item.copyWith({.lastModifiedByUserId = m_currentUserId, .organizationId = organizationId()});
}

// The creation steps for a caller that already holds a transaction: no organisation validation and
// no history entry, which stay with that caller. The returned items are the stamped ones, equal to
// what was inserted.
QList<Item> ItemsRepositoryImpl::insertNewItemsOn(replivo::SqliteConnection &connection, const QList<Item> &items) const
{
    QList<Item> stamped;
    stamped.reserve(items.size());
    for (const Item &item : items)
        stamped.append(stampedForCreation(item));
    // Runs on the same connection before the insert, so it sees the labels as they stand inside
    // this transaction, including the caller's earlier changes.
    LabelReferences::requireForNewItems(connection, stamped);
    insertItemRows(connection, stamped);
    return stamped;
}

TaskEither<RepositoryErrorPtr, Item> ItemsRepositoryImpl::createItem(const Item &item, const HistoryOf<Item> &history) const
{
    // Stamped when the method is called, not when the task runs, so the item carries the
    // repository's organisation; the validated orgId below serves the history entry.
    const Item stamped = stampedForCreation(item);
    logger()->info(QStringLiteral("ItemsRepository.createItem(%1, name: %2, orgId: %3)").arg(item.id, item.name, organizationId()));
    // Copied into locals so that the lambdas own what they use and do not capture this, which may
    // be gone by the time the task runs.
    const auto database = this->database();
    const auto logger = this->logger();
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Item>([database, logger, stamped, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([stamped, history, localOnly, orgId](replivo::SqliteConnection &c) {
                // Must stay ahead of the insert: the mark records the queue's position before this
                // transaction's own changes and is handed to writeOn after them.
                const qint64 mark = edit_history::queueMark(c, localOnly);
                LabelReferences::requireForNewItems(c, {stamped});
                insertItemRow(c, stamped);
                // Written in the same transaction as the row, so the two are committed together or
                // not at all.
                if (history)
                    edit_history::writeOn(c, history(stamped), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                // This continuation takes no future argument, so Qt skips it when the transaction
                // fails and passes the exception on; success is logged only after the transaction
                // has finished.
                logger->info(QStringLiteral("ItemsRepository.createItem: SUCCESS"));
                return stamped;
            });
    });
}

TaskEither<RepositoryErrorPtr, QList<Item>> ItemsRepositoryImpl::createItems(const QList<Item> &items) const
{
    logger()->info(QStringLiteral("ItemsRepository.createItems(%1 items)").arg(items.size()));
    // An empty list succeeds at once, without organisation validation or a transaction.
    if (items.isEmpty()) {
        logger()->debug(QStringLiteral("ItemsRepository.createItems: Empty list, skipping"));
        return foundation::rightTask<RepositoryErrorPtr, QList<Item>>({});
    }
    QList<Item> stamped;
    for (const Item &item : items)
        stamped.append(stampedForCreation(item));
    const auto database = this->database();
    const auto logger = this->logger();
    // The organisation is not needed, since the items are already stamped and no history is
    // written, but the validation still has to pass before the transaction starts.
    return withValidatedTask<QList<Item>>([database, logger, stamped](const QString &) {
        return database->writeTransaction([stamped](replivo::SqliteConnection &c) {
                LabelReferences::requireForNewItems(c, stamped);
                insertItemRows(c, stamped);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                logger->info(QStringLiteral("ItemsRepository.createItems: SUCCESS (%1 items)").arg(stamped.size()));
                return stamped;
            });
    });
}

// For items that already name their organisation: only the user is stamped, and each item keeps
// its own organizationId. It does not go through withValidatedTask, so it has to turn exceptions
// into error values itself.
TaskEither<RepositoryErrorPtr, QList<Item>> ItemsRepositoryImpl::createItemsWithDefinedOrganization(const QList<Item> &items) const
{
    using Result = foundation::Either<RepositoryErrorPtr, QList<Item>>;
    logger()->info(QStringLiteral("ItemsRepository.createItemsWithDefinedOrganization(%1 items)").arg(items.size()));
    if (items.isEmpty()) {
        logger()->debug(QStringLiteral("ItemsRepository.createItemsWithDefinedOrganization: Empty list, skipping"));
        return foundation::rightTask<RepositoryErrorPtr, QList<Item>>({});
    }
    QList<Item> stamped;
    for (const Item &item : items)
        stamped.append(item.copyWith({.lastModifiedByUserId = m_currentUserId}));
    const auto database = this->database();
    const auto logger = this->logger();
    // Keeps the repository alive until the continuation has run, since that calls failed() on it.
    // The object must be owned by a shared_ptr, or shared_from_this throws.
    const auto self = std::static_pointer_cast<const ItemsRepositoryImpl>(shared_from_this());
    return TaskEither<RepositoryErrorPtr, QList<Item>>([database, logger, stamped, self]() -> QFuture<Result> {
        return database
            ->writeTransaction([stamped](replivo::SqliteConnection &c) {
                LabelReferences::requireForNewItems(c, stamped);
                for (const Item &item : stamped)
                    insertItemRow(c, item);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped, self](QFuture<void> done) -> Result {
                // The continuation takes the future itself, so unlike those of the other writes it
                // also runs after a failed transaction.
                try {
                    // Does not block, as the future has already finished; it is called to rethrow
                    // a stored exception.
                    done.waitForFinished();
                } catch (...) {
                    // An exception leaves here as a left value, so the caller of the task sees an
                    // error result and not a failed future.
                    return Result::left(self->failed(QStringLiteral("ItemsRepository.createItemsWithDefinedOrganization"),
                                                     foundation::unwrapException(std::current_exception())));
                }
                logger->info(QStringLiteral("ItemsRepository.createItemsWithDefinedOrganization: SUCCESS (%1 items)").arg(stamped.size()));
                return Result::right(stamped);
            });
    });
}

TaskEither<RepositoryErrorPtr, Item> ItemsRepositoryImpl::updateItem(const Item &item, const HistoryOf<Item> &history) const
{
    logger()->info(QStringLiteral("ItemsRepository.updateItem(%1, name: %2)").arg(item.id, item.name));
    const auto database = this->database();
    const auto logger = this->logger();
    // A shared pointer, so the clock outlives this call and can be read when the task runs.
    const auto clock = clockPtr();
    const QString userId = m_currentUserId;
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Item>([database, logger, clock, userId, item, history, localOnly](const QString &orgId) {
        // Read once, when the task runs, so the stored row, the history entry and the answer all
        // carry the same update time.
        const auto now = clock->now();
        const Item written = item.copyWith({.lastModifiedByUserId = userId, .updatedAt = now});
        return database
            ->writeTransaction([written, orgId, history, localOnly, answer = item.copyWith({.updatedAt = now})](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // Must precede the update, while the stored row still holds its old values.
                LabelReferences::requireForChangedItems(c, {written});
                updateItemRow(c, written, orgId);
                if (history)
                    edit_history::writeOn(c, history(answer), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, item, now] {
            logger->info(QStringLiteral("ItemsRepository.updateItem: SUCCESS"));
            return item.copyWith({.updatedAt = now});
        });
    });
}

TaskEither<RepositoryErrorPtr, QList<Item>> ItemsRepositoryImpl::bulkUpdateItems(const QList<Item> &items, const HistoryOf<QList<Item>> &history) const
{
    logger()->info(QStringLiteral("ItemsRepository.bulkUpdateItems(%1 items)").arg(items.size()));
    // Nothing to change counts as success, with no validation and no transaction.
    if (items.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, QList<Item>>({});
    // The clock is read for each item as the method is called, so times within one batch can
    // differ slightly and all precede the start of the task.
    QList<Item> stamped;
    for (const Item &item : items)
        stamped.append(item.copyWith({.lastModifiedByUserId = m_currentUserId, .updatedAt = clock().now()}));
    const auto database = this->database();
    const auto logger = this->logger();
    // The stamped update time is stored too, so the row and the answer agree.
    const bool localOnly = isLocalOnly();
    return withValidatedTask<QList<Item>>([database, logger, stamped, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([stamped, orgId, history, localOnly](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                LabelReferences::requireForChangedItems(c, stamped);
                // Each item has its own values and so gets its own UPDATE. They share the
                // transaction, so a failure at the third item also undoes the first two.
                for (const Item &item : stamped)
                    updateItemRow(c, item, orgId);
                // One call covers the whole batch; the callable receives all the stamped items
                // together.
                if (history)
                    edit_history::writeOn(c, history(stamped), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, stamped] {
                logger->info(QStringLiteral("ItemsRepository.bulkUpdateItems: SUCCESS (%1)").arg(stamped.size()));
                return stamped;
            });
    });
}

// Removes the item and its label links in one transaction. An id that matches no row deletes
// nothing and still succeeds.
TaskEither<RepositoryErrorPtr, Unit> ItemsRepositoryImpl::deleteItem(const QString &id, const HistoryOf<Unit> &history) const
{
    logger()->info(QStringLiteral("ItemsRepository.deleteItem(%1)").arg(id));
    const auto database = this->database();
    const auto logger = this->logger();
    const bool localOnly = isLocalOnly();
    return withValidatedTask<Unit>([database, logger, id, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([id, orgId, history, localOnly](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // The item's links go with it, found by the item's index (the organisation's would
                // walk every link of the register).
                c.execute(QStringLiteral("DELETE FROM items_labels WHERE itemId = ? AND +organizationId = ?"), {id, orgId});
                // Comes after the links so that no link is left pointing to a missing item between
                // the two statements.
                c.execute(QStringLiteral("DELETE FROM items WHERE id = ? AND organizationId = ?"), {id, orgId});
                if (history)
                    edit_history::writeOn(c, history(foundation::unit), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger] {
                logger->info(QStringLiteral("ItemsRepository.deleteItem: SUCCESS"));
                return foundation::unit;
            });
    });
}

// The answer counts the ids passed in, not the rows removed: three ids of which one is unknown
// give 3, and an id listed twice counts twice.
TaskEither<RepositoryErrorPtr, int> ItemsRepositoryImpl::bulkDeleteItems(const QStringList &ids, const HistoryOf<int> &history) const
{
    logger()->info(QStringLiteral("ItemsRepository.bulkDeleteItems(%1 items)").arg(ids.size()));
    // Zero ids succeed with 0 before any validation.
    if (ids.isEmpty())
        return foundation::rightTask<RepositoryErrorPtr, int>(0);
    const auto database = this->database();
    const auto logger = this->logger();
    const bool localOnly = isLocalOnly();
    return withValidatedTask<int>([database, logger, ids, history, localOnly](const QString &orgId) {
        return database
            ->writeTransaction([ids, orgId, history, localOnly](replivo::SqliteConnection &c) {
                const qint64 mark = edit_history::queueMark(c, localOnly);
                // The ids' indexes find the rows (the organisation's would walk all its rows).
                const QVariantList values{boundList(ids), orgId};
                // The unary plus turns organizationId into an expression that an index cannot
                // serve, so SQLite searches by itemId; the rows matched stay the same. The ids are
                // bound as a single value, so both statements can share one parameter list, ids
                // first and organisation second.
                c.execute(QStringLiteral("DELETE FROM items_labels WHERE %1 AND +organizationId = ?").arg(inBoundList(QStringLiteral("itemId"))), values);
                c.execute(QStringLiteral("DELETE FROM items WHERE %1 AND +organizationId = ?").arg(inBoundList(QStringLiteral("id"))), values);
                // The callable gets the same count as the caller does.
                if (history)
                    edit_history::writeOn(c, history(int(ids.size())), orgId, localOnly, mark);
            })
            .then(QtFuture::Launch::Sync, [logger, ids] {
                logger->info(QStringLiteral("ItemsRepository.bulkDeleteItems: SUCCESS (%1)").arg(ids.size()));
                return int(ids.size());
            });
    });
}

foundation::Stream<QList<Item>> ItemsRepositoryImpl::watchItems(const std::optional<ItemsFilter> &filter) const
{
    logger()->debug(QStringLiteral("ItemsRepository.watchItems(filter: %1, orgId: %2)")
                        .arg(filter ? filter->toString() : QStringLiteral("null"), organizationId()));
    // A refused read looks to the watcher like an organisation without matching items: one empty
    // list and no error.
    if (!canRead(QStringLiteral("ItemsRepository.watchItems")))
        return emitOnce(QList<Item>());
    // Holds the repository until the deferred lambda has called prepareItemsQuery on it.
    const auto engine = shared_from_this();
    const auto database = this->database();
    // Preparing the query is asynchronous, so the stream can be built only once its future
    // delivers the tables to watch and the function that reads them.
    return deferredStream<QList<Item>>([engine, database, filter] {
        return engine->prepareItemsQuery(filter, QStringLiteral("ItemsRepository"), QStringLiteral("watchItems"))
            .then(QtFuture::Launch::Sync, [database](const PreparedItemsQuery &prepared) {
                return watchQuery<QList<Item>>(database, prepared.tables, prepared.run);
            });
    });
}

foundation::Stream<std::optional<Item>> ItemsRepositoryImpl::watchItem(const QString &id) const
{
    logger()->debug(QStringLiteral("ItemsRepository.watchItem(%1)").arg(id));
    if (!canRead(QStringLiteral("ItemsRepository.watchItem")))
        return emitOnce(std::optional<Item>());
    // The read captures these copies and not the repository, so running it again does not depend
    // on this object.
    const auto database = this->database();
    const auto logger = this->logger();
    const QString orgId = organizationId();
    // Watches the items table alone, so a change to label links does not by itself call for a new
    // read.
    return watchQuery<std::optional<Item>>(database, {QStringLiteral("items")}, [database, logger, id, orgId] {
        return database->getAll(QStringLiteral("SELECT * FROM items WHERE ") + kInOrganization, {id, orgId})
            .then(QtFuture::Launch::Sync, [logger, id](const replivo::ResultSet &rows) {
                logger->debug(QStringLiteral("ItemsRepository.watchItem(%1): found=%2").arg(id, rows.isEmpty() ? "false" : "true"));
                // The condition names one id, so at most one row is expected and the first is
                // taken. No row gives an empty optional, the same value as a refused read.
                const QList<Item> items = itemsToDomain(rows);
                return items.isEmpty() ? std::optional<Item>() : std::optional<Item>(items.first());
            });
    });
}

// For the prefix "AB" the query takes codes from "AB" up to but not including "AC": "AB" and "AB7"
// are in, "AC" is out.
foundation::Stream<QStringList> ItemsRepositoryImpl::watchItemCodesStartingWith(const QString &prefix) const
{
    logger()->debug(QStringLiteral("ItemsRepository.watchItemCodesStartingWith(%1)").arg(prefix));
    if (!canRead(QStringLiteral("ItemsRepository.watchItemCodesStartingWith")))
        return emitOnce(QStringList());
    const auto database = this->database();
    const auto logger = this->logger();
    const QString orgId = organizationId();
    // The codes' index finds the range of codes from the prefix up to its end; substr compares
    // exactly (LIKE would fold ASCII case and read "_" and "%" as wildcards).
    QString sql = QStringLiteral("SELECT itemId FROM items WHERE +organizationId = ? AND itemId >= ? AND substr(itemId, 1, ?) = ?");
    // In the order of the question marks: organisation, lower bound, length, prefix. The length is
    // counted in code points, as SQLite's substr counts characters; QString::size() would give 2
    // for one character above U+FFFF, and the comparison would fail.
    QVariantList parameters{orgId, prefix, prefix.toUcs4().size(), prefix};
    // The upper bound only narrows the index range. Without one, the lower bound and substr still
    // choose the same codes, at the cost of reading further through the index.
    if (const auto end = prefixEnd(prefix)) {
        sql += QStringLiteral(" AND itemId < ?");
        // Appended last because its question mark stands last in the statement.
        parameters.append(*end);
    }
    return watchQuery<QStringList>(database, {QStringLiteral("items")}, [database, logger, sql, parameters] {
        return database
            ->getAll(sql, parameters)
            .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                // The query has neither ORDER BY nor DISTINCT, so callers must not rely on the
                // order of the codes, and a code held by two items appears twice.
                QStringList codes;
                for (const auto &row : rows)
                    codes.append(row.at(0).toString());
                logger->debug(QStringLiteral("ItemsRepository.watchItemCodesStartingWith: %1 codes").arg(codes.size()));
                return codes;
            });
    });
}

} // namespace tovrik
