#pragma once

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/domain/repositories/organization_repository.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "foundation/logging/logger.h"
#include "foundation/task.h"

#include <QFuture>
#include <QString>

#include <functional>

namespace tovrik {

// The organisation context of a repository of one organisation's data, fixed at construction.
// Writes run through withValidatedTask: in synced mode only when the organisation id is set and
// its row is stored locally; every exception becomes a RepositoryDatabaseError.
class OrganizationScopedRepositoryBase {
public:
    virtual ~OrganizationScopedRepositoryBase() = default;

    const QString &organizationId() const { return m_organizationId; }
    bool isLocalOnly() const { return m_isLocalOnly; }

protected:
    // `typeName` names the implementation class in the base's log lines.
    OrganizationScopedRepositoryBase(QString typeName, QString organizationId, OrganizationRepositoryPtr organizationRepository,
                                     bool isLocalOnly, foundation::LoggerPtr logger);

    foundation::TaskEither<RepositoryErrorPtr, QString> validateOrganization() const;

    template <typename T>
    foundation::TaskEither<RepositoryErrorPtr, T> withValidatedTask(std::function<QFuture<T>(const QString &)> operation) const
    {
        using Result = foundation::Either<RepositoryErrorPtr, T>;
        const auto validate = validateOrganization();
        const auto fail = failureHandler();
        return foundation::TaskEither<RepositoryErrorPtr, T>([validate, operation, fail]() -> QFuture<Result> {
            return validate.run()
                .then(QtFuture::Launch::Sync,
                      [operation, fail](const foundation::Either<RepositoryErrorPtr, QString> &validated) -> QFuture<Result> {
                          if (validated.isLeft())
                              return readyFuture(Result::left(validated.left()));
                          QFuture<T> work;
                          try {
                              work = operation(validated.right());
                          } catch (...) {
                              return readyFuture(Result::left(fail(std::current_exception())));
                          }
                          return work.then(QtFuture::Launch::Sync, [fail](QFuture<T> done) -> Result {
                              try {
                                  return Result::right(done.result());
                              } catch (...) {
                                  return Result::left(fail(foundation::unwrapException(std::current_exception())));
                              }
                          });
                      })
                .unwrap();
        });
    }

    // Reads: true when the organisation id is set or the repository is local-only; otherwise logs
    // "<Interface>.<operation>: No organizationId (sync mode requires org)".
    bool canRead(const QString &interfaceAndOperation) const;

    // A failure handler logging "<operation> FAILED" for the operations that skip the check.
    RepositoryErrorPtr failed(const QString &interfaceAndOperation, std::exception_ptr error) const;

    const foundation::LoggerPtr &logger() const { return m_logger; }

private:
    std::function<RepositoryErrorPtr(std::exception_ptr)> failureHandler() const;

    QString m_typeName;
    QString m_organizationId;
    OrganizationRepositoryPtr m_organizationRepository;
    bool m_isLocalOnly;
    foundation::LoggerPtr m_logger;
};

} // namespace tovrik
