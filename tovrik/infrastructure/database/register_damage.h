#pragma once

#include "foundation/stream.h"

#include <QString>

#include <memory>

namespace replivo {
class PowerSyncDatabase;
}

namespace tovrik {

// SQLite's message once the database's file is found damaged (at once when it is already known);
// nothing for a database without a damage watch.
foundation::Stream<QString> watchRegisterDamage(const std::shared_ptr<replivo::PowerSyncDatabase> &database);

} // namespace tovrik
