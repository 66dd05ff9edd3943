/*
 * Runs SQL on one SQLite handle and records which tables its transactions changed. Single and
 * batched statements borrow a prepared statement from a cache, or a temporary one when the cached
 * one is running, then bind, step and release it. Scripts go straight to SQLite. On a writable
 * connection, hooks called by SQLite during those steps collect table names, which become
 * available at commit until the caller takes them.
 */
#include "replivo/database/sqlite_connection.h"

#include "replivo/database/sqlite_exception.h"

#include <QByteArray>
#include <QHash>
#include <QMetaType>

#include <cstring>
#include <limits>
#include <list>
#include <set>
#include <string>

namespace replivo {

namespace detail {

// The context pointer of the three hooks. Names in pending belong to the open transaction; names
// in committed add up over several transactions until they are taken.
struct ChangeTracking {
    std::set<std::string> pending;
    std::set<std::string> committed;
    // Most row changes hit the table of the change before; this skips the set lookup for them.
    std::string last;
};

} // namespace detail

namespace {

// Takes code and message from the connection, so it must be called before another SQLite call on
// the handle replaces them. The given rc serves only when the connection reports 0.
[[noreturn]] void fail(sqlite3 *db, int rc, const QString &sql)
{
    throw SqliteException(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc,
                          QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

} // namespace

namespace detail {

// One prepared statement of this connection.
class Prepared {
public:
    Prepared(sqlite3 *db, const QString &sql, unsigned flags = 0) : m_db(db), m_sql(sql)
    {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, &m_stmt, &tail);
        if (rc != SQLITE_OK)
            fail(db, rc, sql);
        // Text that is empty or only a comment prepares without error but yields no statement.
        if (!m_stmt)
            throw SqliteException(SQLITE_MISUSE, QStringLiteral("No statement in SQL text"), sql);
        // Spaces and semicolons may follow the statement: "SELECT 1; " passes, but "SELECT 1;
        // SELECT 2" is refused instead of silently running only its first half.
        if (tail && *tail && std::strspn(tail, " \t\r\n;") != std::strlen(tail))
            throw SqliteException(SQLITE_MISUSE, QStringLiteral("Only one statement is allowed here"), sql);
    }
    ~Prepared() { sqlite3_finalize(m_stmt); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // Running: another use of the same text meanwhile (from inside a SQL function) needs its own.
    bool busy() const { return sqlite3_stmt_busy(m_stmt) != 0; }

    // Ready for the next use, holding no copies of the last values bound.
    void release()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    void bind(const QVariantList &parameters)
    {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes first.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (parameters.size() != sqlite3_bind_parameter_count(m_stmt)) {
            throw SqliteException(SQLITE_RANGE,
                                  QStringLiteral("Expected %1 parameters, got %2").arg(sqlite3_bind_parameter_count(m_stmt)).arg(parameters.size()),
                                  m_sql);
        }
        // SQLite numbers parameters from 1, so list element 0 goes to parameter 1.
        for (int i = 0; i < parameters.size(); ++i)
            bindOne(i + 1, parameters.at(i));
    }

    // Steps to the end, collecting rows when `rows` is given.
    void run(ResultSet *rows)
    {
        std::shared_ptr<const QStringList> columns;
        int count = 0;
        while (true) {
            int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW) {
                // Ends the failed execution so that the statement does not stay busy. The reset
                // reports the same error again, so fail() can still read it.
                sqlite3_reset(m_stmt);
                fail(m_db, rc, m_sql);
            }
            // Without a result set the rows are dropped, but stepping goes on to the end so that
            // the statement completes.
            if (!rows)
                continue;
            if (!columns) {
                // Read after the first step: a kept statement is prepared again there when the
                // schema changed, and may answer other columns than before.
                count = sqlite3_column_count(m_stmt);
                QStringList names;
                for (int c = 0; c < count; ++c)
                    names.append(QString::fromUtf8(sqlite3_column_name(m_stmt, c)));
                columns = std::make_shared<const QStringList>(std::move(names));
            }
            QVariantList values;
            values.reserve(count);
            for (int c = 0; c < count; ++c)
                values.append(column(c));
            rows->append(Row(columns, std::move(values)));
        }
        sqlite3_reset(m_stmt);
    }

private:
    void bindOne(int index, const QVariant &value)
    {
        int rc = SQLITE_OK;
        // Only an invalid or null variant becomes SQL NULL. In Qt 6 a variant holding a
        // default-constructed QString is not null, so it is bound as empty text.
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                // SQLite integers are signed 64-bit: 9223372036854775807 is accepted, while one
                // more would wrap to a negative number and is refused.
                if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                    throw SqliteException(SQLITE_RANGE, QStringLiteral("Integer parameter %1 is out of range").arg(index), m_sql);
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QString: {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because this local
                // buffer is gone before the statement is stepped.
                rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                throw SqliteException(SQLITE_MISMATCH,
                                      QStringLiteral("Parameter %1 has a type SQLite cannot take: %2").arg(index).arg(QString::fromLatin1(value.typeName())),
                                      m_sql);
            }
        }
        if (rc != SQLITE_OK)
            fail(m_db, rc, m_sql);
    }

    QVariant column(int c) const
    {
        switch (sqlite3_column_type(m_stmt, c)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(m_stmt, c)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, c));
        case SQLITE_TEXT:
            // The explicit length keeps text that contains a NUL character whole.
            return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c)),
                                              sqlite3_column_bytes(m_stmt, c)));
        case SQLITE_BLOB:
            // SQLite gives a null pointer for a zero-length blob; the result is then an empty
            // QByteArray, not a null variant.
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, c)), sqlite3_column_bytes(m_stmt, c)));
        default:
            return QVariant();
        }
    }

    sqlite3 *m_db;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace detail

namespace {

void onPreUpdate(void *context, sqlite3 *, int, const char *, const char *table, sqlite3_int64, sqlite3_int64)
{
    auto tracking = static_cast<detail::ChangeTracking *>(context);
    // A name equal to last is already in pending, since both are cleared together. Changes to a,
    // a, b, a reach the set three times and leave a and b.
    if (tracking->last == table)
        return;
    tracking->last = table;
    tracking->pending.insert(tracking->last);
}

int onCommit(void *context)
{
    auto tracking = static_cast<detail::ChangeTracking *>(context);
    // merge() leaves behind names that committed already holds, so pending still has to be
    // cleared.
    tracking->committed.merge(tracking->pending);
    tracking->pending.clear();
    // If the name stayed, a next transaction that changed only this same table would record
    // nothing.
    tracking->last.clear();
    // Zero lets the commit proceed; any other value would turn it into a rollback.
    return 0;
}

void onRollback(void *context)
{
    // Leaves committed alone, so names from earlier transactions that were not taken yet survive.
    auto tracking = static_cast<detail::ChangeTracking *>(context);
    tracking->pending.clear();
    tracking->last.clear();
}

} // namespace

namespace detail {

// Statements kept prepared for the connection's life, the least recently used dropped past
// kCapacity. Compiling a statement that writes through the synced views (their triggers) costs
// more than running it, and a bulk write runs the same few statements thousands of times.
class StatementCache {
public:
    static constexpr int kCapacity = 48;

    // The kept statement for `sql`, prepared now if it is not kept yet; none while the kept one
    // is running.
    Prepared *find(sqlite3 *db, const QString &sql)
    {
        if (const auto found = m_index.constFind(sql); found != m_index.constEnd()) {
            // Splicing moves the entry to the front without invalidating iterators, so those
            // stored in the index stay correct.
            m_entries.splice(m_entries.begin(), m_entries, *found);
            Prepared *statement = m_entries.front().second.get();
            return statement->busy() ? nullptr : statement;
        }
        // Prepared before the cache is touched: SQL that fails to compile throws here and leaves
        // no entry.
        auto statement = std::make_unique<Prepared>(db, sql, SQLITE_PREPARE_PERSISTENT);
        m_entries.emplace_front(sql, std::move(statement));
        m_index.insert(sql, m_entries.begin());
        // The 49th distinct text pushes out the least recently used one. A running statement must
        // not be finalised, so in that case the list stays over capacity for now.
        if (m_entries.size() > kCapacity && !m_entries.back().second->busy()) {
            // The key lives in the entry, so the index is cleared before the entry is destroyed.
            m_index.remove(m_entries.back().first);
            m_entries.pop_back();
        }
        return m_entries.front().second.get();
    }

private:
    using Entries = std::list<std::pair<QString, std::unique_ptr<Prepared>>>;
    Entries m_entries; // most recently used first
    QHash<QString, Entries::iterator> m_index;
};

} // namespace detail

namespace {

using detail::Prepared;

// Runs `use` on the kept statement for `sql` (or on one of its own while that one is running),
// leaving the statement reset and unbound whatever `use` does.
template <typename Use>
void withStatement(detail::StatementCache &cache, sqlite3 *db, const QString &sql, Use use)
{
    Prepared *kept = cache.find(db, sql);
    if (!kept) {
        Prepared own(db, sql);
        use(own);
        return;
    }
    // A destructor does the release so that it also happens when binding or stepping throws.
    struct Release {
        Prepared *statement;
        ~Release() { statement->release(); }
    } release{kept};
    use(*kept);
}

} // namespace

SqliteConnection::SqliteConnection(sqlite3 *db, QString name, bool readOnly)
    : m_db(db), m_name(std::move(name)), m_readOnly(readOnly), m_tracking(std::make_unique<detail::ChangeTracking>()),
      m_statements(std::make_unique<detail::StatementCache>())
{
    // The hooks keep a raw pointer to the tracking object, which must live as long as the handle
    // can call them. A read-only connection installs none, so its set of committed tables stays
    // empty.
    if (!m_readOnly) {
        sqlite3_preupdate_hook(m_db, onPreUpdate, m_tracking.get());
        sqlite3_commit_hook(m_db, onCommit, m_tracking.get());
        sqlite3_rollback_hook(m_db, onRollback, m_tracking.get());
    }
}

SqliteConnection::~SqliteConnection()
{
    // Statements are finalised first, because sqlite3_close_v2 keeps the handle alive while any
    // remain.
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

ResultSet SqliteConnection::execute(const QString &sql, const QVariantList &parameters)
{
    ResultSet rows;
    withStatement(*m_statements, m_db, sql, [&](Prepared &statement) {
        statement.bind(parameters);
        statement.run(&rows);
    });
    return rows;
}

void SqliteConnection::executeBatch(const QString &sql, const QList<QVariantList> &parameterSets)
{
    withStatement(*m_statements, m_db, sql, [&](Prepared &statement) {
        // No transaction is opened here. In autocommit mode each parameter list commits by itself,
        // so if the third fails, the first two stay written. An empty list still prepares the
        // statement, so faulty SQL throws even then.
        for (const QVariantList &parameters : parameterSets) {
            statement.bind(parameters);
            statement.run(nullptr);
        }
    });
}

void SqliteConnection::executeScript(const QString &sql)
{
    char *error = nullptr;
    // Execution stops at the first failing statement; outside a transaction, the effects of those
    // before it remain.
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is copied before its buffer is freed. Freeing a null pointer does nothing.
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        throw SqliteException(sqlite3_extended_errcode(m_db), message, sql);
    }
}

bool SqliteConnection::isAutocommit() const
{
    // The connection pool checks this after a write job and takes the committed tables only when
    // no transaction was left open.
    return sqlite3_get_autocommit(m_db) != 0;
}

QSet<QString> SqliteConnection::takeCommittedTables()
{
    QSet<QString> names;
    for (const std::string &table : m_tracking->committed)
        names.insert(QString::fromStdString(table));
    // Clearing hands each recorded name out once; names of a transaction still open stay in
    // pending.
    m_tracking->committed.clear();
    return names;
}

} // namespace replivo
