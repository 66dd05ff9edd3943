/*
 * Writes the valid rows of an import as new items or labels, together with a changelog entry for
 * each one created. Both imports run through inTransaction, which performs the writes as one unit
 * and turns the outcome, exceptions included, into a left or right result. Items are built
 * completely in memory before the transaction starts. Labels are built inside it, one by one,
 * because a child needs the id its parent has just been given; sortLabelsByDependency puts parents
 * first for that reason. Rows that are not created are counted as skipped.
 */
#include "tovrik/infrastructure/import/import_executor.h"

#include "tovrik/infrastructure/import/import_defaults.h"
#include "tovrik/infrastructure/import/import_validator.h"
#include "tovrik/infrastructure/repositories/changelog_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_labels_repository_impl.h"
#include "tovrik/infrastructure/repositories/items_repository_impl.h"
#include "tovrik/infrastructure/repositories/labels_repository_impl.h"

#include "foundation/ids.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tovrik {

namespace {

using Result = foundation::Either<RepositoryErrorPtr, ImportResult>;

// The old value is absent because the record did not exist before. An absent new value records
// that the field was left empty, as for an item without a location.
ChangeValue created(const std::optional<QString> &value) { return ChangeValue{.oldValue = std::nullopt, .newValue = value}; }

Result failure(const foundation::LoggerPtr &logger, const QString &operation, std::exception_ptr error)
{
    return Result::left(importFailure(logger, operation, std::move(error)));
}

// Runs `write` inside one write transaction, its answer turned into the result.
template <typename T, typename Write, typename Finish>
QFuture<Result> inTransaction(const std::shared_ptr<replivo::PowerSyncDatabase> &database, const foundation::LoggerPtr &logger,
                              const QString &operation, Write write, Finish finish)
{
    // Two layers catch errors: the outer one those thrown while the transaction is being started,
    // when there is no future yet, the inner one those the transaction's future carries. Both come
    // back as a left value.
    try {
        // The continuation takes the future and not its value, since Qt would skip it after a
        // failure if it took the value. With the Sync launch it runs on the thread that finishes
        // the transaction, or at once on this thread if that has already happened, so finish must
        // not depend on a certain thread.
        return database->writeTransaction(write).then(QtFuture::Launch::Sync, [logger, operation, finish](QFuture<T> done) -> Result {
            try {
                if constexpr (std::is_void_v<T>) {
                    // A void future has no result to fetch; waiting on it is what throws a stored
                    // exception again.
                    done.waitForFinished();
                    return Result::right(finish());
                } else {
                    return Result::right(finish(done.result()));
                }
            } catch (...) {
                return failure(logger, operation, foundation::unwrapException(std::current_exception()));
            }
        });
    } catch (...) {
        return QtFuture::makeReadyFuture(failure(logger, operation, std::current_exception()));
    }
}

template <typename Row>
QList<Row> validRows(const QList<Row> &rows)
{
    // File order is kept, and the callers derive their skipped count from the rows left out here.
    QList<Row> valid;
    for (const Row &row : rows) {
        if (row.status == ImportRowStatus::valid)
            valid.append(row);
    }
    return valid;
}

} // namespace

// The user's id and name come as functions and are called when an import runs, so they reflect the
// user of that moment. A null clock is replaced by the system clock, while the random source is
// used without such a fallback and must be given.
ImportExecutor::ImportExecutor(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                               std::function<QString()> userId, std::function<std::optional<QString>()> userName,
                               Repositories repositories, std::shared_ptr<foundation::RandomSource> random,
                               std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_userId(std::move(userId)), m_userName(std::move(userName)),
      m_repositories(std::move(repositories)), m_random(std::move(random)),
      m_clock(clock ? std::move(clock) : foundation::Clock::system()), m_iconCodes(getImportDefaultIconCodes())
{
}

// The size must be above zero, and the answer is used directly as a list index. Both lists it
// serves are fixed and filled.
int ImportExecutor::randomIndex(qsizetype size) const { return int(m_random->uniform(uint32_t(size))); }

foundation::TaskEither<RepositoryErrorPtr, ImportResult> ImportExecutor::executeItemsImport(ImportProgressCallback progress,
                                                                                           const ImportState &state) const
{
    // The task works on a copy of the executor, so it may run after the original is gone.
    const ImportExecutor self = *this;
    return foundation::TaskEither<RepositoryErrorPtr, ImportResult>([self, progress, state]() -> QFuture<Result> {
        const QString operation = QStringLiteral("ImportExecutor.executeItemsImport");
        self.m_logger->info(operation);
        const QList<ImportItemRow> rows = validRows(state.itemRows);
        const int total = int(rows.size());
        const QString userId = self.m_userId();
        const std::optional<QString> userName = self.m_userName();
        // Read once, so the items of one import and their changelog entries share a single time.
        const foundation::DateTime now = self.m_clock->now();

        QList<Item> items;
        QList<QPair<QString, QStringList>> links;
        QList<Changelog> entries;
        items.reserve(total);
        entries.reserve(total);
        for (const ImportItemRow &row : rows) {
            // A generated code takes precedence over the one in the file, and with neither the
            // item id is empty. A quantity of 1 gives an independent item, 2 or more a shared one.
            // Location and type are taken from the resolved labels, so names that were not
            // resolved leave them unset.
            const Item item{
                .id = foundation::Ids::uuidV4(*self.m_random),
                .name = row.name,
                .count = row.quantity,
                .instancesType = row.quantity < 2 ? ItemInstancesType::independent : ItemInstancesType::shared,
                .itemId = row.generatedCode ? *row.generatedCode : row.code.value_or(QString()),
                .description = row.description,
                .expirationDate = std::nullopt,
                .lastCheckinDatetime = std::nullopt,
                .locationId = row.resolvedLocation ? std::optional<QString>(row.resolvedLocation->id) : std::nullopt,
                .typeId = row.resolvedType ? std::optional<QString>(row.resolvedType->id) : std::nullopt,
                .lastModifiedByUserId = std::nullopt,
                .lastPrintedAt = std::nullopt,
                .lastPrintedCount = std::nullopt,
                .lastPrintedByUserId = std::nullopt,
                .organizationId = QString(),
                .createdAt = now,
                .updatedAt = now,
            };
            // A tag named twice in one cell is linked once.
            QStringList tagIds;
            for (const Label &tag : row.resolvedTags) {
                if (!tagIds.contains(tag.id))
                    tagIds.append(tag.id);
            }
            // Items without tags get no entry, so this list can be shorter than the list of items
            // and must not be matched to it by index.
            if (!tagIds.isEmpty())
                links.append({item.id, tagIds});
            items.append(item);
            entries.append(self.buildItemChangelog(item, userId, userName, now));
        }

        // The rows are written in the order of their items' ids. The ids are random, so in file order
        // each row would land on a random page of every index that holds the item's id, and a large
        // import would cost more per row the larger it is; in id order they land side by side. The
        // result still lists the items in file order.
        QList<Item> written = items;
        // Sorting a copy leaves the other list in file order for the result.
        std::sort(written.begin(), written.end(), [](const Item &a, const Item &b) { return a.id < b.id; });
        std::sort(links.begin(), links.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // The element id is the item's id, so the three lists end up in the same order.
        std::sort(entries.begin(), entries.end(), [](const Changelog &a, const Changelog &b) { return a.elementId < b.elementId; });
        const auto repositories = self.m_repositories;
        const auto write = [repositories, written, links, entries, progress, total](replivo::SqliteConnection &connection) {
            // In about a hundred steps, each one prepared statement; every row is reported once the
            // step holding it is written.
            const int step = std::max(1, total / 100);
            // 1000 rows give a step of 10 and 100 batches; 250 rows give a step of 2 and 125
            // batches. Below 200 rows the step is 1, which the maximum also secures for fewer than
            // 100, where the division gives 0 and the loop would not advance. Without valid rows
            // the loop does not run.
            for (int start = 0; start < total; start += step) {
                // The last batch may be shorter than the step.
                const int end = std::min(total, start + step);
                // The inserts get the transaction's own connection, which makes them part of it.
                repositories.items->insertNewItemsOn(connection, written.mid(start, end - start));
                // Progress counts from 1, so the batch from 0 to 10 reports 1 to 10 after its
                // insert. The callback runs inside the transaction, and reaching the total does
                // not yet mean that the import is stored: links and changelog entries are still to
                // come. Without a callback the condition ends the loop at once.
                for (int k = start + 1; k <= end && progress; ++k)
                    progress(k, total);
            }
            if (!links.isEmpty())
                repositories.itemLabels->insertItemLabelsOn(connection, links);
            repositories.changelogs->insertNewEntriesOn(connection, entries);
        };
        // Of 12 rows with 9 valid ones, 3 are skipped.
        const int skipped = int(state.itemRows.size()) - total;
        const auto logger = self.m_logger;
        // The closing function runs after the transaction has succeeded, so a failed import does
        // not log created items.
        return inTransaction<void>(self.m_database, logger, operation, write, [logger, operation, items, skipped] {
            logger->info(operation + QStringLiteral(": Created %1 items").arg(items.size()));
            return ImportResult{.createdCount = int(items.size()), .skippedCount = skipped, .createdLabels = {}, .createdItems = items};
        });
    });
}

foundation::TaskEither<RepositoryErrorPtr, ImportResult> ImportExecutor::executeLabelsImport(ImportProgressCallback progress,
                                                                                            const ImportState &state) const
{
    const ImportExecutor self = *this;
    return foundation::TaskEither<RepositoryErrorPtr, ImportResult>([self, progress, state]() -> QFuture<Result> {
        const QString operation = QStringLiteral("ImportExecutor.executeLabelsImport");
        self.m_logger->info(operation);
        // Parents must come before their children, because the loop below finds a new parent by
        // the id it got when it was inserted.
        const QList<ImportLabelRow> rows = sortLabelsByDependency(validRows(state.labelRows));
        const auto write = [self, rows, progress, operation](replivo::SqliteConnection &connection) {
            // Unlike in the item import, the user is asked for inside the transaction and thus on
            // the thread that runs it.
            const QString userId = self.m_userId();
            const std::optional<QString> userName = self.m_userName();
            const int total = int(rows.size());
            QHash<QString, QString> createdIds; // key to the id of the label created for it
            QList<Label> created;
            QList<Changelog> entries;
            for (int k = 0; k < total; ++k) {
                const ImportLabelRow &row = rows.at(k);
                std::optional<QString> parentId;
                // A row without a resolved type cannot become a label and is passed over.
                bool placed = row.resolvedType.has_value();
                if (placed && row.parentName) {
                    // The parent is looked up under the row's own type, so a location finds a
                    // location as its parent and not a tag of the same name.
                    const QString parentKey = importLabelKey(*row.resolvedType, *row.parentName);
                    // A label created in this import comes first. Otherwise the parent resolved
                    // earlier is used, but after a query on this connection that it still exists
                    // in the current organization, since it may have gone since the rows were
                    // checked.
                    if (createdIds.contains(parentKey)) {
                        parentId = createdIds.value(parentKey);
                    } else if (row.resolvedParent
                               && !connection.execute(QStringLiteral("SELECT 1 FROM labels WHERE id = ? AND organizationId = ?"),
                                                      {row.resolvedParent->id, self.m_repositories.labels->organizationId()})
                                       .isEmpty()) {
                        parentId = row.resolvedParent->id;
                    } else {
                        // Skipping passes down: if B is skipped, its key is missing from the
                        // created ids, so C below it is skipped as well unless C has a stored
                        // parent.
                        placed = false;
                    }
                }
                if (placed) {
                    const foundation::DateTime now = self.m_clock->now();
                    // The label is inserted at once and not collected for a batch, so that later
                    // rows can refer to it. From here on the repository's answer is used, not the
                    // label passed in.
                    const Label stored = self.m_repositories.labels->insertNewLabelOn(
                        connection, Label{.id = foundation::Ids::uuidV4(*self.m_random),
                                          .type = *row.resolvedType,
                                          .iconCode = self.m_iconCodes.at(self.randomIndex(self.m_iconCodes.size())),
                                          .iconBackgroundColor = importDefaultColors().at(self.randomIndex(importDefaultColors().size())),
                                          .name = row.name,
                                          .parentId = parentId,
                                          .organizationId = QString(),
                                          .createdAt = now,
                                          .updatedAt = now});
                    created.append(stored);
                    // A repeated key replaces the earlier id. The sorting puts repeated rows at
                    // the end, so the rows before them have already been attached to the first
                    // label with that key.
                    createdIds.insert(importLabelKey(stored.type, stored.name), stored.id);
                    entries.append(self.buildLabelChangelog(stored, userId, userName, now));
                } else {
                    self.m_logger->warning(operation + QStringLiteral(": Row %1 skipped, its parent %2 is not stored")
                                                           .arg(row.rowNumber)
                                                           .arg(row.parentName.value_or(QString())));
                }
                // Skipped rows are reported too, so the count reaches the total.
                if (progress)
                    progress(k + 1, total);
            }
            self.m_repositories.changelogs->insertNewEntriesOn(connection, entries);
            return created;
        };
        // The count covers the rows before filtering, so the skipped number holds both invalid
        // rows and those without a usable parent: 10 rows, 8 valid and 7 created give 3.
        const int rowCount = int(state.labelRows.size());
        const auto logger = self.m_logger;
        return inTransaction<QList<Label>>(self.m_database, logger, operation, write,
                                           [logger, operation, rowCount](const QList<Label> &created) {
                                               logger->info(operation + QStringLiteral(": Created %1 labels").arg(created.size()));
                                               return ImportResult{.createdCount = int(created.size()),
                                                                   .skippedCount = rowCount - int(created.size()),
                                                                   .createdLabels = created,
                                                                   .createdItems = {}};
                                           });
    });
}

// Takes each row in file order and walks up to its topmost parent among the rows, then adds that
// chain from the top down. No row is lost or added: the result is a reordering of the input.
QList<ImportLabelRow> ImportExecutor::sortLabelsByDependency(const QList<ImportLabelRow> &rows)
{
    QHash<QString, qsizetype> byKey;
    // A row without a type is keyed as a tag, here and in the parent lookup, so that each row has
    // a key. executeLabelsImport leaves such a row out later.
    const auto keyOf = [](const ImportLabelRow &row) {
        return importLabelKey(row.resolvedType.value_or(LabelType::tag), row.name);
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The first row with a key stands for it when a child looks for its parent.
        if (!byKey.contains(keyOf(rows.at(i))))
            byKey.insert(keyOf(rows.at(i)), i);
    }
    QList<ImportLabelRow> sorted;
    sorted.reserve(rows.size());
    QSet<QString> visitedKeys;
    QSet<qsizetype> placed;
    // Iterative walk up the parent chain; the visited keys stop cycles.
    for (qsizetype start = 0; start < rows.size(); ++start) {
        QList<qsizetype> chain;
        qsizetype current = start;
        // With Shelf in Room, Room in House and House listed in that order, the walk from Shelf
        // collects House, Room, Shelf, and the walks from the other two stop at once. The visited
        // keys last across walks: a parent met earlier is already in the result, so the chain may
        // end just below it. If A and B name each other, the walk from A gives B, A and stops when
        // it meets A again.
        while (current >= 0 && !visitedKeys.contains(keyOf(rows.at(current)))) {
            visitedKeys.insert(keyOf(rows.at(current)));
            chain.prepend(current);
            const ImportLabelRow &row = rows.at(current);
            // A parent that is not among the rows gives -1 and ends the walk; the import then
            // relies on the resolved parent.
            current = row.parentName ? byKey.value(importLabelKey(row.resolvedType.value_or(LabelType::tag), *row.parentName), -1) : -1;
        }
        for (const qsizetype index : chain) {
            placed.insert(index);
            sorted.append(rows.at(index));
        }
    }
    // Rows sharing a key with an earlier one are kept too, in file order.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // These rows were held back because their key had been visited, while their index was not
        // placed.
        if (!placed.contains(i))
            sorted.append(rows.at(i));
    }
    return sorted;
}

Changelog ImportExecutor::createdEntry(ChangelogElementType elementType, const QString &elementId, const ChangeData &data,
                                       const QString &userId, const std::optional<QString> &userName, const foundation::DateTime &now) const
{
    // The entry draws its own id from the same random source as the records and is marked as a
    // creation. The time is passed in, so it equals the creation time of the item or label it
    // describes.
    return Changelog{.id = foundation::Ids::uuidV4(*m_random),
                     .data = data,
                     .elementType = elementType,
                     .elementId = elementId,
                     .type = ChangelogType::data,
                     .modificationType = ChangelogModificationType::create,
                     .userId = userId,
                     .userName = userName,
                     .organizationId = QString(),
                     .createdAt = now,
                     .updatedAt = now};
}

Changelog ImportExecutor::buildItemChangelog(const Item &item, const QString &userId, const std::optional<QString> &userName,
                                             const foundation::DateTime &now) const
{
    // Change values are texts, so the count is converted. Location and type are recorded as label
    // ids, not names, and are present with an absent new value when the item has none.
    ChangeData data;
    data.insert(QStringLiteral("name"), created(item.name));
    data.insert(QStringLiteral("itemId"), created(item.itemId));
    data.insert(QStringLiteral("count"), created(QString::number(item.count)));
    data.insert(QStringLiteral("locationId"), created(item.locationId));
    data.insert(QStringLiteral("typeId"), created(item.typeId));
    return createdEntry(ChangelogElementType::item, item.id, data, userId, userName, now);
}

Changelog ImportExecutor::buildLabelChangelog(const Label &label, const QString &userId, const std::optional<QString> &userName,
                                              const foundation::DateTime &now) const
{
    // Callers pass the label as the repository returned it, so the entry describes what was
    // stored. The randomly chosen icon and colour are not recorded.
    ChangeData data;
    data.insert(QStringLiteral("name"), created(label.name));
    data.insert(QStringLiteral("type"), created(enumName(label.type)));
    data.insert(QStringLiteral("parentId"), created(label.parentId));
    return createdEntry(ChangelogElementType::label, label.id, data, userId, userName, now);
}

} // namespace tovrik
