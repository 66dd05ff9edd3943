/*
 * Runs the typed layer's SQL: it opens the layer once, builds inserts and updates from table
 * descriptors, and passes selects and free statements on to the database. Work sent through
 * afterOpening first calls opened(), which shares one Opening between its callers and the callback
 * that ends it. The functions ending in On do not wait for that opening; they run on a connection
 * the caller already holds. Column values are bound, while the where text goes into the SQL as the
 * caller wrote it.
 */
#include "tovrik/infrastructure/database/app_database.h"

#include "tovrik/infrastructure/database/app_database_migration.h"

#include <QMutex>
#include <QPromise>

#include <utility>
#include <vector>

namespace tovrik {

namespace {

// The identifier is wrapped as it stands, without doubling quotes inside it, so it must not
// contain a double quote.
QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

} // namespace

// The one opening and the callers waiting for it.
struct AppDatabase::Opening {
    // Guards the four fields below.
    QMutex mutex;
    // Never goes back to false, so a failed opening is not tried again by this object.
    bool started = false;
    bool finished = false;
    // Null after a successful opening; otherwise kept so that callers arriving later fail with the
    // same exception.
    std::exception_ptr failure;
    std::vector<std::shared_ptr<QPromise<void>>> waiting;

    // A null failure ends the promise normally. finish() is needed in both cases, since
    // setException alone does not finish a QPromise.
    static void settle(QPromise<void> &promise, const std::exception_ptr &failure)
    {
        if (failure)
            promise.setException(failure);
        promise.finish();
    }
};

AppDatabase::AppDatabase(std::shared_ptr<replivo::PowerSyncDatabase> database)
    : m_database(std::move(database)), m_opening(std::make_shared<Opening>())
{
}

QFuture<void> AppDatabase::opened()
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    // The callback captures this copy, so the shared state outlives the AppDatabase if that is
    // destroyed during the opening.
    const std::shared_ptr<Opening> opening = m_opening;
    bool first = false;
    {
        QMutexLocker lock(&opening->mutex);
        if (opening->finished) {
            // No continuation can run under the lock here, because the future has not been handed
            // out yet.
            Opening::settle(*promise, opening->failure);
            return future;
        }
        // Queued under the same lock that tested finished: the callback either has set it already
        // or will still find this promise in the list.
        opening->waiting.push_back(promise);
        // exchange answers the old value: false for the first caller, which makes first true, and
        // true for later ones.
        first = !std::exchange(opening->started, true);
    }
    // Started after the lock is released, because a synchronous continuation may run right here on
    // a finished future and takes the same non-recursive mutex.
    if (first) {
        m_database->writeLock([](replivo::SqliteConnection &connection) { migrateAppDatabase(connection); }, QStringLiteral("AppDatabase.open"))
            .then(QtFuture::Launch::Sync, [opening](QFuture<void> done) {
                std::exception_ptr failure;
                try {
                    // Rethrows the migration's exception. The continuation takes the QFuture
                    // itself so that it also runs after a failure.
                    done.waitForFinished();
                } catch (...) {
                    failure = foundation::unwrapException(std::current_exception());
                }
                std::vector<std::shared_ptr<QPromise<void>>> waiting;
                {
                    QMutexLocker lock(&opening->mutex);
                    opening->finished = true;
                    opening->failure = failure;
                    // The list is taken out so the promises can be settled without the lock: their
                    // continuations may call opened() again.
                    waiting.swap(opening->waiting);
                }
                for (const auto &caller : waiting)
                    Opening::settle(*caller, failure);
            });
    }
    return future;
}

QFuture<replivo::ResultSet> AppDatabase::customSelect(const QString &sql, const QVariantList &parameters)
{
    // Captures the database pointer instead of this, so the queued work does not depend on the
    // AppDatabase staying alive.
    return afterOpening([database = m_database, sql, parameters] { return database->getAll(sql, parameters); });
}

QFuture<replivo::ResultSet> AppDatabase::customStatement(const QString &sql, const QVariantList &parameters)
{
    return afterOpening([database = m_database, sql, parameters] { return database->execute(sql, parameters); });
}

void AppDatabase::check(const TableDescriptor &table, const ColumnValues &values, bool isInserting, const QString &subject)
{
    // The error is thrown directly at the caller, not through a future, and carries the findings
    // of the whole row together.
    const auto findings = table.checkIntegrity(values, isInserting);
    if (!findings.isEmpty())
        throw RowIntegrityError(subject, findings);
}

namespace {

// The columns an insert of `values` names (given ones and those with client defaults) and their
// bound values.
std::pair<QStringList, QVariantList> insertBindings(const TableDescriptor &table, const ColumnValues &values)
{
    QStringList names;
    QVariantList bound;
    // Follows the table's column order, not that of the values, so rows giving the same columns
    // produce equal name lists, which insertAllOn compares.
    for (const auto &column : table.columns()) {
        const auto given = std::find_if(values.cbegin(), values.cend(), [&column](const auto &entry) { return entry.first == column.name; });
        if (given != values.cend()) {
            // An entry given as null counts as given and suppresses the client default.
            bound.append(column.toSql(given->second));
        } else if (column.clientDefault != ClientDefault::none) {
            bound.append(column.toSql(column.clientDefaultValue()));
        } else {
            // Left out of the statement altogether, which is not the same as binding null.
            continue;
        }
        names.append(quoted(column.name));
    }
    return {names, bound};
}

QString insertStatement(const TableDescriptor &table, const QStringList &names)
{
    // SQLite accepts no empty column list, so a row that names nothing needs this form.
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table.name()));
    // One mark per name: the columns a and b give ("a", "b") VALUES (?, ?).
    const QStringList marks(names.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table.name()), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

void AppDatabase::insertOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values)
{
    const auto [names, bound] = insertBindings(table, values);
    connection.execute(insertStatement(table, names), bound);
}

void AppDatabase::insertAllOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const QList<ColumnValues> &rows)
{
    QStringList batchNames;
    QList<QVariantList> batch;
    // Uses batchNames, so it must run before the names of the next run of rows replace them.
    const auto flush = [&] {
        if (!batch.isEmpty())
            connection.executeBatch(insertStatement(table, batchNames), batch);
        batch.clear();
    };
    for (const ColumnValues &values : rows) {
        auto [names, bound] = insertBindings(table, values);
        // Only neighbouring rows are grouped, which keeps the insert order: rows naming (id),
        // (id), (id, name), (id) run as batches of 2, 1 and 1.
        if (names != batchNames)
            flush();
        batchNames = std::move(names);
        batch.append(std::move(bound));
    }
    // Writes the last run, which no change of names has flushed.
    flush();
}

qint64 AppDatabase::updateColumnsOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values,
                                    const QString &where, const QVariantList &parameters)
{
    // Without assignments the UPDATE below would not be valid SQL.
    if (values.isEmpty())
        return 0;
    QStringList assignments;
    QVariantList bound;
    for (const auto &entry : values) {
        assignments.append(quoted(entry.first) + QStringLiteral(" = ?"));
        bound.append(table.column(entry.first).toSql(entry.second));
    }
    // The SET marks come first in the statement, so the parameters of where follow them. It must
    // use plain ? marks: the count binds the parameters alone, and a numbered ?1 would mean a
    // different value in each statement.
    bound.append(parameters);
    // The names are views, whose INSTEAD OF triggers SQLite does not count as changes: the matching
    // rows are counted under the same write lock instead.
    const qint64 changed =
        connection.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(table.name()), where), parameters).at(0).at(0).toLongLong();
    // Must follow the count, since the update can change a column that where tests and so alter
    // which rows match.
    connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(table.name()), assignments.join(QStringLiteral(", ")), where), bound);
    return changed;
}

QFuture<qint64> AppDatabase::updateColumns(const TableDescriptor &table, const ColumnValues &values, const QString &where,
                                           const QVariantList &parameters)
{
    if (values.isEmpty())
        return QtFuture::makeReadyFuture(qint64(0));
    // Only the address is kept for the queued work, so the descriptor must outlive it.
    const TableDescriptor *described = &table;
    return afterOpening([database = m_database, described, values, where, parameters] {
        return database->write([described, values, where, parameters](replivo::SqliteConnection &connection) {
            return updateColumnsOn(connection, *described, values, where, parameters);
        });
    });
}

} // namespace tovrik
