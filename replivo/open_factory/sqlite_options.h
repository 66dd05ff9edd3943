#pragma once

#include <QString>

namespace replivo {

// The settings every connection of the database file gets. Fixed for this application.
struct SqliteOptions {
    QString journalMode = QStringLiteral("WAL");
    QString synchronous = QStringLiteral("NORMAL");
    int journalSizeLimit = 6291456; // 6 MiB
    int lockTimeoutMs = 30000;      // SQLite's busy time-out
    // The write connection's page cache. SQLite's default of 2 MiB is smaller than the indexes a
    // large import writes into in one transaction, and pages evicted mid-transaction are read back
    // for every row that lands on them again.
    int writerCacheKiB = 32768;
};

// What kind of connection to open.
struct SqliteOpenOptions {
    // The database's own write connection (the only one that sets the journal mode).
    bool primaryConnection = false;
    bool readOnly = false;
    // The name of the worker that runs the connection ("sqlite-writer", "sqlite-1", ...).
    QString name;
};

} // namespace replivo
