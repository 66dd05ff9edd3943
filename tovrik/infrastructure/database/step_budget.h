#pragma once

#include "replivo/database/sqlite_connection.h"

#include <exception>

namespace tovrik {

// While it lives, interrupts the statements of `connection` once they have run about `steps` steps
// of SQLite's virtual machine together (a bound on the rows a walk tests, the same on any machine);
// an interrupted statement throws SQLITE_INTERRUPT. The connection is left without a bound after.
class StepBudget {
public:
    StepBudget(replivo::SqliteConnection &connection, int steps);
    ~StepBudget();
    StepBudget(const StepBudget &) = delete;
    StepBudget &operator=(const StepBudget &) = delete;

    // Whether `error` is the interruption of a statement that ran out of this budget.
    bool ranOut(const std::exception &error) const;

private:
    static int step(void *budget);

    replivo::SqliteConnection &m_connection;
    int m_callsLeft;
    bool m_ranOut = false;
};

} // namespace tovrik
