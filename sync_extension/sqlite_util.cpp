/*
 * Wraps the SQLite C interface so that failures surface as ExtensionError with SQLite's message
 * and code, while statements and savepoints clean up in their destructors. A Statement is bound
 * from index 1, stepped, read by column from 0, and reset before it is bound again. A Savepoint
 * undoes its work when an exception unwinds past it, unless release() succeeded first.
 */
#include "sync_extension/sqlite_util.h"

namespace sync_extension {

void check(sqlite3 *db, int rc, int accepted)
{
    if (rc != SQLITE_OK && rc != accepted)
        throw ExtensionError(sqlite3_errmsg(db), rc);
}

void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw ExtensionError(message, rc);
    }
}

Statement::Statement(sqlite3 *db, std::string_view sql, unsigned prepareFlags) : m_db(db)
{
    // Only the first statement in the text is compiled, as the tail pointer is not asked for. On
    // failure SQLite leaves m_stmt null, so there is nothing to finalise although the destructor
    // will not run.
    check(db, sqlite3_prepare_v3(db, sql.data(), int(sql.size()), prepareFlags, &m_stmt, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, std::string_view text)
{
    check(m_db, sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bindStatic(int index, std::string_view text)
{
    check(m_db, sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_STATIC));
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value)
{
    check(m_db, sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(m_db, sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool Statement::step()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    std::string message = sqlite3_errmsg(m_db);
    sqlite3_reset(m_stmt);
    throw ExtensionError(message, rc);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset keeps the bound values; clearing them makes parameters that are not bound
    // again read as NULL.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::run()
{
    while (step()) {
    }
}

std::int64_t Statement::columnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::optional<std::string> Statement::columnText(int column) const
{
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    auto text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return std::string(text, size_t(sqlite3_column_bytes(m_stmt, column)));
}

std::string_view Statement::columnView(int column) const
{
    auto text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

bool Statement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Savepoint::Savepoint(sqlite3 *db, std::string name) : m_db(db), m_name(std::move(name))
{
    exec(m_db, "SAVEPOINT " + m_name);
}

Savepoint::~Savepoint()
{
    if (m_open) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // Results are ignored because this may run while an exception unwinds.
        sqlite3_exec(m_db, ("ROLLBACK TO " + m_name).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, ("RELEASE " + m_name).c_str(), nullptr, nullptr, nullptr);
    }
}

void Savepoint::release()
{
    // If RELEASE fails, m_open stays true and the destructor still rolls back.
    exec(m_db, "RELEASE " + m_name);
    m_open = false;
}

} // namespace sync_extension
