/*
 * Bounds the work on a connection with a progress handler that SQLite calls as its virtual machine
 * runs and that counts down one allowance shared by all statements. When it is spent, the
 * handler's nonzero result interrupts the running statement.
 */
#include "tovrik/infrastructure/database/step_budget.h"

#include "replivo/database/sqlite_exception.h"

#include <sqlite3.h>

#include <algorithm>

namespace tovrik {

namespace {
// The handler is called once per this many steps.
constexpr int kStepsPerCall = 1000;
} // namespace

// 5000 steps allow five calls, of which the fifth interrupts; anything below 2000 gives one call.
StepBudget::StepBudget(replivo::SqliteConnection &connection, int steps)
    : m_connection(connection), m_callsLeft(std::max(1, steps / kStepsPerCall))
{
    // SQLite keeps one handler per connection, so a second budget on it would replace this one.
    sqlite3_progress_handler(m_connection.handle(), kStepsPerCall, &StepBudget::step, this);
}

StepBudget::~StepBudget() { sqlite3_progress_handler(m_connection.handle(), 0, nullptr, nullptr); }

int StepBudget::step(void *budget)
{
    auto *self = static_cast<StepBudget *>(budget);
    if (--self->m_callsLeft > 0)
        return 0;
    self->m_ranOut = true;
    return 1;
}

bool StepBudget::ranOut(const std::exception &error) const
{
    const auto *sqlite = dynamic_cast<const replivo::SqliteException *>(&error);
    // The flag is needed too, since sqlite3_interrupt yields the same code.
    return m_ranOut && sqlite && sqlite->primaryResultCode() == SQLITE_INTERRUPT;
}

} // namespace tovrik
