#pragma once

#include "replivo/database/sqlite_exception.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <exception>
#include <functional>

namespace replivo {

// Whether a failure is SQLite telling that the file itself is damaged or is no database.
bool isDamage(int resultCode);
bool isDamage(const std::exception_ptr &failure);

// The failure of a write asked for after the file was found damaged.
class DatabaseDamagedError : public SqliteException {
public:
    explicit DatabaseDamagedError(const QString &cause);
};

// What a database's connections learnt of damage to its file. The first failure that tells of
// damage (on any connection, read or write) marks it for good: from then on the owner refuses
// writes, and every listener hears the cause once. Thread-safe.
class DamageWatch {
public:
    using Listener = std::function<void(const QString &cause)>;

    bool isDamaged() const;
    // SQLite's message of the first damage seen (empty while none).
    QString cause() const;

    // Marks the file damaged when `failure` tells of damage; answers whether this call marked it.
    bool note(const std::exception_ptr &failure);

    // `listener` hears the damage on the thread that found it, or at once when it is known.
    int listen(Listener listener);
    void unlisten(int id);

private:
    mutable QMutex m_mutex;
    QString m_cause;
    bool m_damaged = false;
    QHash<int, Listener> m_listeners;
    int m_lastId = 0;
};

} // namespace replivo
