#pragma once

#include "tovrik/infrastructure/database/row_integrity_error.h"
#include "tovrik/infrastructure/database/tables/changelogs_table.h"
#include "tovrik/infrastructure/database/tables/invitations_table.h"
#include "tovrik/infrastructure/database/tables/items_labels_table.h"
#include "tovrik/infrastructure/database/tables/items_table.h"
#include "tovrik/infrastructure/database/tables/label_hierarchy_table.h"
#include "tovrik/infrastructure/database/tables/labels_table.h"
#include "tovrik/infrastructure/database/tables/members_table.h"
#include "tovrik/infrastructure/database/tables/organizations_table.h"
#include "tovrik/infrastructure/database/tables/users_table.h"
#include "tovrik/infrastructure/database/watched_query.h"

#include "replivo/database/power_sync_database.h"

#include <QFuture>

#include <memory>
#include <optional>

namespace tovrik {

// The typed table layer over the database: one descriptor per table and the statements that
// read and write them. The first statement opens the layer (migrateAppDatabase) and every
// statement waits for that opening; a failed opening fails every statement. Used from the main
// thread; statements run on the database's connections.
class AppDatabase {
public:
    explicit AppDatabase(std::shared_ptr<replivo::PowerSyncDatabase> database);

    const LabelsTable &labels() const { return LabelRow::descriptor(); }
    const ItemsTable &items() const { return ItemRow::descriptor(); }
    const ItemsLabelsTable &itemsLabels() const { return ItemsLabel::descriptor(); }
    const ChangelogsTable &changelogs() const { return ChangelogRow::descriptor(); }
    const OrganizationsTable &organizations() const { return OrganizationRow::descriptor(); }
    const UsersTable &users() const { return UserRow::descriptor(); }
    const MembersTable &members() const { return MemberRow::descriptor(); }
    const InvitationsTable &invitations() const { return InvitationRow::descriptor(); }
    const LabelHierarchyTable &labelHierarchy() const { return LabelHierarchyData::descriptor(); }

    replivo::PowerSyncDatabase &database() const { return *m_database; }

    // The opening, started on the first call. Each call answers a future of its own: a future
    // keeps one continuation only (a second then() replaces the first), and callers that wait
    // for one opening together must all go on.
    QFuture<void> opened();

    // Inserts one value set (RowIntegrityError before anything runs when it fails the check).
    template <typename ValueSet>
    QFuture<void> insert(const ValueSet &values)
    {
        return insertAll(QList<ValueSet>{values});
    }
    // Inserts value sets in one transaction; each row gets its own client defaults.
    template <typename ValueSet>
    QFuture<void> insertAll(const QList<ValueSet> &valueSets)
    {
        QList<ColumnValues> rows;
        for (const auto &values : valueSets) {
            check(ValueSet::descriptor(), values.columnValues(), true, values.toString());
            rows.append(values.columnValues());
        }
        const TableDescriptor *table = &ValueSet::descriptor();
        return afterOpening([database = m_database, table, rows] {
            return database->writeTransaction([table, rows](replivo::SqliteConnection &connection) { insertAllOn(connection, *table, rows); });
        });
    }
    // Sets the present entries in the rows matching `where` (bound with `parameters`); answers the
    // number of rows changed. An empty value set runs nothing and answers 0.
    template <typename ValueSet>
    QFuture<qint64> update(const ValueSet &values, const QString &where, const QVariantList &parameters = {})
    {
        check(ValueSet::descriptor(), values.columnValues(), false, values.toString());
        return updateColumns(ValueSet::descriptor(), values.columnValues(), where, parameters);
    }
    // The rows of `sql` read through `table`'s row class (columns labelled "<prefix>.<column>" when
    // a prefix is given).
    template <typename RowT>
    QFuture<QList<RowT>> select(const TypedTable<RowT> &table, const QString &sql, const QVariantList &parameters = {},
                                const QString &prefix = {})
    {
        return customSelect(sql, parameters).then(QtFuture::Launch::Sync, [&table, prefix](const replivo::ResultSet &rows) {
            return readRows(table, rows, prefix);
        });
    }

    // The rows of `sql` now and after every committed write to one of `tables` (view names such as
    // "items"; a write to either copy counts).
    template <typename RowT>
    foundation::Stream<QList<RowT>> watch(const TypedTable<RowT> &table, const QString &sql, const QVariantList &parameters,
                                          const QSet<QString> &tables, const QString &prefix = {})
    {
        const QFuture<void> opening = opened();
        auto database = m_database;
        std::function<QFuture<QList<RowT>>()> run = [opening, database, &table, sql, parameters, prefix] {
            QFuture<void> opened = opening;
            return opened.then(QtFuture::Launch::Sync, [database, sql, parameters] { return database->getAll(sql, parameters); })
                .unwrap()
                .then(QtFuture::Launch::Sync, [&table, prefix](const replivo::ResultSet &rows) { return readRows(table, rows, prefix); });
        };
        return watchQuery<QList<RowT>>(m_database, std::move(run), tables);
    }

    QFuture<replivo::ResultSet> customSelect(const QString &sql, const QVariantList &parameters = {});
    // customSelect now and after every committed write to one of `tables`.
    foundation::Stream<replivo::ResultSet> watchCustomSelect(const QString &sql, const QVariantList &parameters, const QSet<QString> &tables)
    {
        const QFuture<void> opening = opened();
        auto database = m_database;
        std::function<QFuture<replivo::ResultSet>()> run = [opening, database, sql, parameters] {
            QFuture<void> opened = opening;
            return opened.then(QtFuture::Launch::Sync, [database, sql, parameters] { return database->getAll(sql, parameters); }).unwrap();
        };
        return watchQuery<replivo::ResultSet>(m_database, std::move(run), tables);
    }
    // What `read` answers on one read connection, in one job, now and after every committed write
    // to one of `tables`: statements that belong together run back to back there.
    template <typename T>
    foundation::Stream<T> watchRead(std::function<T(replivo::SqliteConnection &)> read, const QSet<QString> &tables)
    {
        const QFuture<void> opening = opened();
        auto database = m_database;
        std::function<QFuture<T>()> run = [opening, database, read] {
            QFuture<void> opened = opening;
            return opened.then(QtFuture::Launch::Sync, [database, read] { return database->read(read); }).unwrap();
        };
        return watchQuery<T>(m_database, std::move(run), tables);
    }
    QFuture<replivo::ResultSet> customStatement(const QString &sql, const QVariantList &parameters = {});
    // Runs `work` in one write transaction after the opening; answers what it answers.
    template <typename F>
    auto writeTransaction(F work)
    {
        return afterOpening([database = m_database, work] { return database->writeTransaction(work); });
    }

    // The plain insert of `values` (after client defaults) on an open connection, for work inside
    // a caller's transaction.
    static void insertOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values);
    // The plain inserts of many rows, in order; rows naming the same columns one after the other
    // share one prepared statement.
    static void insertAllOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const QList<ColumnValues> &rows);
    // The inserts of value sets on an open connection inside a caller's transaction, after the
    // check insert makes (RowIntegrityError before anything is written).
    template <typename ValueSet>
    static void insertAllOn(replivo::SqliteConnection &connection, const QList<ValueSet> &valueSets)
    {
        QList<ColumnValues> rows;
        rows.reserve(valueSets.size());
        for (const auto &values : valueSets) {
            check(ValueSet::descriptor(), values.columnValues(), true, values.toString());
            rows.append(values.columnValues());
        }
        insertAllOn(connection, ValueSet::descriptor(), rows);
    }

    // update's work on an open connection inside a caller's transaction, after the same check.
    template <typename ValueSet>
    static qint64 updateOn(replivo::SqliteConnection &connection, const ValueSet &values, const QString &where, const QVariantList &parameters = {})
    {
        check(ValueSet::descriptor(), values.columnValues(), false, values.toString());
        return updateColumnsOn(connection, ValueSet::descriptor(), values.columnValues(), where, parameters);
    }

private:
    static qint64 updateColumnsOn(replivo::SqliteConnection &connection, const TableDescriptor &table, const ColumnValues &values,
                                  const QString &where, const QVariantList &parameters);
    template <typename RowT>
    static QList<RowT> readRows(const TypedTable<RowT> &table, const replivo::ResultSet &rows, const QString &prefix)
    {
        QList<RowT> result;
        result.reserve(rows.size());
        for (const auto &row : rows)
            result.append(table.readRow(row, prefix));
        return result;
    }

    static void check(const TableDescriptor &table, const ColumnValues &values, bool isInserting, const QString &subject);
    QFuture<qint64> updateColumns(const TableDescriptor &table, const ColumnValues &values, const QString &where,
                                  const QVariantList &parameters);

    template <typename F>
    auto afterOpening(F work)
    {
        return opened().then(QtFuture::Launch::Sync, std::move(work)).unwrap();
    }

    std::shared_ptr<replivo::PowerSyncDatabase> m_database;
    struct Opening;
    std::shared_ptr<Opening> m_opening;
};

} // namespace tovrik
