/*
 * Sorts a caught exception into a repository error by rethrowing it, which lets the catch clauses
 * test its type.
 */
#include "tovrik/application/use_cases/use_case_tasks.h"

namespace tovrik {

RepositoryErrorPtr guardedFailure(std::exception_ptr error)
{
    try {
        // The pointer must not be null, as rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const RepositoryErrorPtr &repositoryError) {
        return repositoryError;
    } catch (...) {
        return std::make_shared<RepositoryDatabaseError>(CaughtError(std::current_exception()));
    }
}

} // namespace tovrik
