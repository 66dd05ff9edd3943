/*
 * Guards the repositories that belong to one organisation and turns their exceptions into typed
 * errors. Before a validated write, the organisation id is checked against the organisation
 * repository, unless the repository is local-only. Reads use a cheaper test that looks just at the
 * id and the flag. Failures are logged here and then pass through one shared function that
 * separates missing labels from other database errors.
 */
#include "tovrik/infrastructure/repositories/repository_streams.h"
#include "tovrik/infrastructure/repositories/organization_scoped_repository_base.h"
#include "tovrik/domain/errors/missing_label_error.h"
#include "tovrik/infrastructure/repositories/label_references.h"

namespace tovrik {

OrganizationScopedRepositoryBase::OrganizationScopedRepositoryBase(QString typeName, QString organizationId,
                                                                   OrganizationRepositoryPtr organizationRepository,
                                                                   bool isLocalOnly, foundation::LoggerPtr logger)
    : m_typeName(std::move(typeName)), m_organizationId(std::move(organizationId)),
      m_organizationRepository(std::move(organizationRepository)), m_isLocalOnly(isLocalOnly), m_logger(std::move(logger))
{
}

// Builds a task without running it: the checks happen on each run, so an organisation that arrives
// later is seen by the next run. The members are copied to locals first so that [=] does not
// capture `this`.
foundation::TaskEither<RepositoryErrorPtr, QString> OrganizationScopedRepositoryBase::validateOrganization() const
{
    using Result = foundation::Either<RepositoryErrorPtr, QString>;
    const QString typeName = m_typeName;
    const QString organizationId = m_organizationId;
    const bool localOnly = m_isLocalOnly;
    const auto organizations = m_organizationRepository;
    const auto logger = m_logger;
    return foundation::TaskEither<RepositoryErrorPtr, QString>([=]() -> QFuture<Result> {
        // Comes before the empty-id test, so a local-only repository succeeds even with an empty
        // id and never queries the organisation table.
        if (localOnly)
            return readyFuture(Result::right(organizationId));
        if (organizationId.isEmpty()) {
            logger->warning(typeName + QStringLiteral(": No organizationId (sync mode requires org)"));
            return readyFuture(Result::left(std::make_shared<OrganizationNotFoundError>()));
        }
        // Shared by the two ways the lookup can fail: a throw from exists() itself and a failed
        // future.
        const auto databaseFailure = [logger, typeName](std::exception_ptr error) {
            logger->error(typeName + QStringLiteral(": Organization validation failed"), foundation::LogError(error));
            return Result::left(std::make_shared<RepositoryDatabaseError>(CaughtError(error), QString()));
        };
        QFuture<bool> exists;
        try {
            exists = organizations->exists(organizationId);
        } catch (...) {
            return readyFuture(databaseFailure(std::current_exception()));
        }
        // Taking the QFuture instead of a bool makes the continuation run after a failure too;
        // done.result() then rethrows inside the try, and the task ends in a left value rather
        // than an exception.
        return exists.then(QtFuture::Launch::Sync, [=](QFuture<bool> done) -> Result {
            try {
                if (!done.result()) {
                    logger->warning(typeName + QStringLiteral(": Organization %1 does not exist").arg(organizationId));
                    return Result::left(std::make_shared<OrganizationNotFoundError>());
                }
                return Result::right(organizationId);
            } catch (...) {
                return databaseFailure(foundation::unwrapException(std::current_exception()));
            }
        });
    });
}

namespace {

// The typed failure of an exception that ended a write: a refusal of a missing label says so.
RepositoryErrorPtr repositoryWriteFailure(std::exception_ptr error)
{
    // Rethrowing is how the type behind an exception_ptr is found, so `error` must not be null.
    // MissingLabelsError keeps its label ids in the result; anything else falls through the empty
    // catch to the general database error.
    try {
        std::rethrow_exception(error);
    } catch (const MissingLabelsError &missing) {
        return std::make_shared<MissingLabelError>(missing.labelIds());
    } catch (...) {
    }
    return std::make_shared<RepositoryDatabaseError>(CaughtError(error), QString());
}

} // namespace

// The returned function owns its copies of the name and logger, so withValidatedTask can call it
// after the repository is gone.
std::function<RepositoryErrorPtr(std::exception_ptr)> OrganizationScopedRepositoryBase::failureHandler() const
{
    const QString typeName = m_typeName;
    const auto logger = m_logger;
    return [typeName, logger](std::exception_ptr error) -> RepositoryErrorPtr {
        logger->error(typeName + QStringLiteral(": Repository operation failed"), foundation::LogError(error));
        return repositoryWriteFailure(error);
    };
}

// Does not look up the organisation's row, unlike validateOrganization: a set id is enough to
// read, even if that row is not stored yet.
bool OrganizationScopedRepositoryBase::canRead(const QString &interfaceAndOperation) const
{
    if (!m_organizationId.isEmpty() || m_isLocalOnly)
        return true;
    m_logger->warning(interfaceAndOperation + QStringLiteral(": No organizationId (sync mode requires org)"));
    return false;
}

RepositoryErrorPtr OrganizationScopedRepositoryBase::failed(const QString &interfaceAndOperation, std::exception_ptr error) const
{
    m_logger->error(interfaceAndOperation + QStringLiteral(" FAILED"), foundation::LogError(error));
    return repositoryWriteFailure(error);
}

} // namespace tovrik
