#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sync_extension {

// A failure inside the extension: the text becomes the SQL error message of the calling statement.
class ExtensionError : public std::runtime_error {
public:
    explicit ExtensionError(const std::string &message, int code = SQLITE_ERROR)
        : std::runtime_error(message), m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};

// Throws ExtensionError with SQLite's message unless `rc` is one of the accepted codes.
void check(sqlite3 *db, int rc, int accepted = SQLITE_OK);

// Runs SQL text without parameters (possibly several statements).
void exec(sqlite3 *db, const std::string &sql);

// A prepared statement, finalised on destruction.
class Statement {
public:
    Statement(sqlite3 *db, std::string_view sql, unsigned prepareFlags = 0);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::string_view text);
    // Binds without copying: `text` must stay unchanged until the statement is reset or bound anew.
    Statement &bindStatic(int index, std::string_view text);
    Statement &bind(int index, std::int64_t value);
    Statement &bindNull(int index);

    // Steps once; answers whether a row is available.
    bool step();
    void reset();
    // Steps to the end, discarding rows.
    void run();

    std::int64_t columnInt(int column) const;
    std::optional<std::string> columnText(int column) const;
    // The column's text without a copy, valid until the next step or reset ("" for NULL).
    std::string_view columnView(int column) const;
    bool columnIsNull(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// A savepoint that rolls back unless released.
class Savepoint {
public:
    Savepoint(sqlite3 *db, std::string name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    void release();

private:
    sqlite3 *m_db;
    std::string m_name;
    bool m_open = true;
};

} // namespace sync_extension
