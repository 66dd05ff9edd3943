/*
 * Decides whether a failure tells of damage to the database file and keeps the first such finding.
 * A failure passes through isDamage() into DamageWatch::note(), which stores the cause and then
 * calls the listeners on the finding thread. One mutex guards the flag, cause and listener table,
 * and is free again before a listener runs.
 */
#include "replivo/database/damage_watch.h"

#include <sqlite3.h>

namespace replivo {

bool SqliteException::tellsOfDamage() const
{
    return isDamage(m_resultCode);
}

bool SqliteException::tellsOfFullDisk() const
{
    return primaryResultCode() == SQLITE_FULL;
}

DatabaseDamagedError::DatabaseDamagedError(const QString &cause)
    : SqliteException(SQLITE_CORRUPT, QStringLiteral("The database file is damaged; nothing more is written into it: ") + cause)
{
}

bool isDamage(int resultCode)
{
    // SQLite keeps the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
    // gives 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isDamage(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseDamagedError &) {
        return false; // a refusal, not a new finding
    } catch (const SqliteException &e) {
        return isDamage(e.resultCode());
    } catch (...) {
    }
    return false;
}

bool DamageWatch::isDamaged() const
{
    QMutexLocker lock(&m_mutex);
    return m_damaged;
}

QString DamageWatch::cause() const
{
    QMutexLocker lock(&m_mutex);
    return m_cause;
}

bool DamageWatch::note(const std::exception_ptr &failure)
{
    if (!isDamage(failure))
        return false;
    QString cause;
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteException &e) {
        cause = e.message();
    }
    QList<Listener> listeners;
    {
        QMutexLocker lock(&m_mutex);
        // Testing and setting under one lock lets only one of several threads mark the file.
        if (m_damaged)
            return false;
        m_damaged = true;
        m_cause = cause;
        listeners = m_listeners.values();
    }
    for (const Listener &listener : listeners)
        listener(cause);
    return true;
}

int DamageWatch::listen(Listener listener)
{
    QMutexLocker lock(&m_mutex);
    const int id = ++m_lastId;
    m_listeners.insert(id, listener);
    // Registered and checked under one lock, a listener is either in note()'s copy or called here,
    // not both.
    if (m_damaged) {
        const QString cause = m_cause;
        lock.unlock();
        listener(cause);
    }
    return id;
}

void DamageWatch::unlisten(int id)
{
    QMutexLocker lock(&m_mutex);
    m_listeners.remove(id);
}

} // namespace replivo
