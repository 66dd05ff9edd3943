#pragma once

#include <QString>

#include <stdexcept>

namespace replivo {

// A failure reported by SQLite, or raised in SQLite's name: the (extended) result code, the
// message and, where there was one, the statement.
class SqliteException : public std::runtime_error {
public:
    SqliteException(int resultCode, const QString &message, const QString &sql = {})
        : std::runtime_error(message.toStdString()), m_resultCode(resultCode), m_sql(sql)
    {
    }

    int resultCode() const { return m_resultCode; }
    // The low 8 bits of the result code (5 for every kind of SQLITE_BUSY).
    int primaryResultCode() const { return m_resultCode & 0xff; }
    QString message() const { return QString::fromUtf8(what()); }
    // The file is damaged or is no database (SQLITE_CORRUPT, SQLITE_NOTADB).
    bool tellsOfDamage() const;
    // No space is left for the file (SQLITE_FULL).
    bool tellsOfFullDisk() const;
    const QString &sql() const { return m_sql; }

private:
    int m_resultCode;
    QString m_sql;
};

} // namespace replivo
