#pragma once

#include "replivo/database/write_gate.h"
#include "replivo/open_factory/abstract_power_sync_open_factory.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace replivo {

// What a background worker (the sync worker) needs to use the database file beside the main side:
// the open factory, to open a further connection (neither the primary one nor read-only) with the
// extension and the same settings; the database write gate, under which that connection must run
// every statement and transaction (and which refuses it once the database has closed); and the channel that hands the tables its committed writes
// changed to the main side's database, which tells its listeners as it does for its own writes.
struct IsolateConnectionFactory {
    std::shared_ptr<const AbstractPowerSyncOpenFactory> openFactory;
    std::shared_ptr<WriteGate> writeGate;
    std::function<void(const QSet<QString> &rawTables)> notifyUpdates;
};

} // namespace replivo
