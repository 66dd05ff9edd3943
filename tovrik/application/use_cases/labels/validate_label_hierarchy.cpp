/*
 * Decides whether a label may move below a given parent and returns the answer as an Either. A
 * move to the root or below itself is settled at once. Any other parent takes two reads in turn:
 * the label's descendants, then the chain above the new parent. One last continuation handles the
 * outcome of both, so a failed read arrives as a left value and not as a failed future.
 */
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"

#include "foundation/futures.h"
#include "foundation/stream.h"

namespace tovrik {

using foundation::Unit;
using ValidationResult = foundation::Either<LabelHierarchyErrorPtr, Unit>;

ValidateLabelHierarchy::ValidateLabelHierarchy(LabelHierarchyRepositoryPtr repository, UseCaseLogger logger)
    : m_repository(std::move(repository)), m_logger(std::move(logger))
{
}

foundation::TaskEither<LabelHierarchyErrorPtr, Unit> ValidateLabelHierarchy::call(const QString &labelId,
                                                                                 const std::optional<QString> &newParentId) const
{
    // Local copies, so that the task's lambda captures no pointer to this object and can run after
    // it is gone.
    const UseCaseLogger logger = m_logger;
    const LabelHierarchyRepositoryPtr repository = m_repository;
    return foundation::TaskEither<LabelHierarchyErrorPtr, Unit>([logger, repository, labelId, newParentId]() -> QFuture<ValidationResult> {
        logger.info(QStringLiteral("Validating hierarchy: labelId=%1, newParentId=%2").arg(labelId, newParentId.value_or(QStringLiteral("null"))));
        if (!newParentId) {
            logger.info(QStringLiteral("Moving to root - validation passed"));
            return QtFuture::makeReadyFuture(ValidationResult::right(foundation::unit));
        }
        const QString parentId = *newParentId;
        if (parentId == labelId) {
            logger.info(QStringLiteral("Validation failed: label cannot be its own parent"));
            return QtFuture::makeReadyFuture(ValidationResult::left(std::make_shared<CannotBeOwnParentError>(labelId)));
        }
        // Shared by both checks, so that either one reports the same error with the same ids.
        const auto circular = [logger, labelId, parentId] {
            logger.info(QStringLiteral("Validation failed: circular reference detected (newParent is descendant)"));
            return ValidationResult::left(std::make_shared<CircularReferenceError>(labelId, parentId));
        };
        QFuture<ValidationResult> checked;
        // A throw while the first read is being started happens before there is a future to carry
        // it. Turning it into a failed future lets the last continuation treat it like a failure
        // during the read.
        try {
            // Say label A has the child B and is to move below B. B is normally found among A's
            // descendants; if that row is missing, the chain upwards from B still reaches A. The
            // continuation itself returns a future, hence the unwrap at the end.
            checked = repository->getDescendantIds({labelId})
                          .then(QtFuture::Launch::Sync,
                                [repository, labelId, parentId, circular](const QStringList &descendants) -> QFuture<ValidationResult> {
                                    if (descendants.contains(parentId))
                                        return QtFuture::makeReadyFuture(circular());
                                    // The label above the new parent, however far, would be moved below itself.
                                    return repository->getParentChainIds(parentId, maxChainSteps)
                                        .then(QtFuture::Launch::Sync, [labelId, circular](const QStringList &chain) {
                                            return chain.contains(labelId) ? circular() : ValidationResult::right(foundation::unit);
                                        });
                                })
                          .unwrap();
        } catch (...) {
            checked = foundation::failedFuture<ValidationResult>(std::current_exception());
        }
        // Taking the QFuture instead of its value makes this step run after a failed read too;
        // result() then rethrows the exception inside the try block.
        return checked.then(QtFuture::Launch::Sync, [logger](QFuture<ValidationResult> done) -> ValidationResult {
            try {
                ValidationResult result = done.result();
                if (result.isRight())
                    logger.info(QStringLiteral("Hierarchy validation passed"));
                return result;
            } catch (...) {
                // The unwrapped exception is thrown once more only to sort it by type.
                const auto error = foundation::unwrapException(std::current_exception());
                try {
                    std::rethrow_exception(error);
                } catch (const LabelHierarchyErrorPtr &hierarchyError) {
                    // A hierarchy error raised by a read is returned as it is. Any other exception
                    // passes the empty handler and ends up in a ValidationFailedError below.
                    return ValidationResult::left(hierarchyError);
                } catch (...) {
                }
                logger.info(QStringLiteral("Validation error: %1").arg(foundation::describeException(error)));
                return ValidationResult::left(std::make_shared<ValidationFailedError>(CaughtError(error)));
            }
        });
    });
}

} // namespace tovrik
