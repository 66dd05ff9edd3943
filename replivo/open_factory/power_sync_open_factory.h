#pragma once

#include "replivo/open_factory/abstract_power_sync_open_factory.h"

#include <chrono>
#include <functional>

namespace replivo {

// Opens native SQLite connections:
// 1. registers the linked-in sync extension as an automatic extension (enableExtension);
// 2. opens the file, retrying while it is busy for up to 500 ms with delays of 2, 4, 8, 16, 16 ...
//    ms (write connection: read-write and created when missing; others read-only when asked);
//    still busy after that, the last busy error is passed on;
// 3. applies the busy time-out, the journal mode (write connection only), the journal size limit
//    (connections that write), synchronous NORMAL, recursive triggers and in-memory temporary
//    storage, each retried up to 30 times while busy;
// 4. registers the SQL functions every connection has (setupFunctions).
class PowerSyncOpenFactory : public AbstractPowerSyncOpenFactory {
public:
    using AbstractPowerSyncOpenFactory::AbstractPowerSyncOpenFactory;

    std::unique_ptr<SqliteConnection> open(const SqliteOpenOptions &options) const override;

    // Registers the extension; throws SqliteException "Could not load extension" when SQLite
    // refuses.
    static void enableExtension();

    // The delay after `delay` in the busy retry: doubled, at most 16 ms.
    static std::chrono::milliseconds nextRetryDelay(std::chrono::milliseconds delay);

    // How the busy retry waits out a delay: sleeping, unless replaced (set before the first open).
    using BusyWait = std::function<void(std::chrono::milliseconds)>;
    void setBusyWait(BusyWait wait) { m_busyWait = std::move(wait); }

private:
    sqlite3 *retriedOpen(const SqliteOpenOptions &options) const;
    static void setupFunctions(sqlite3 *db, const QString &connectionName);

    BusyWait m_busyWait;
};

} // namespace replivo
