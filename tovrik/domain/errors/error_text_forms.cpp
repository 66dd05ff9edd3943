/*
 * Builds the log texts of those error kinds that carry values. Each begins with the class name and
 * adds what the error holds; they are not localised, unlike the texts of errorMessage.
 */
#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/repository_error.h"

namespace tovrik {

// Text forms of the error kinds, for log lines.

QString RepositoryDatabaseError::toString() const
{
    // The line break is written even without a stack trace, so the text then ends in an empty
    // line.
    return QStringLiteral("RepositoryDatabaseError: ") + m_error.toString() + u'\n' + m_stackTrace.value_or(QString());
}

QString ImportMissingColumnsError::toString() const
{
    // Missing columns "name" and "type" read "ImportMissingColumnsError(columns: [name, type])".
    return QStringLiteral("ImportMissingColumnsError(columns: [") + m_columns.join(QStringLiteral(", ")) + QStringLiteral("])");
}

QString ImportTooManyRowsError::toString() const
{
    // The first arg fills %1 and the second %2, so count must come before max.
    return QStringLiteral("ImportTooManyRowsError(count: %1, max: %2)").arg(m_count).arg(m_max);
}

QString CannotBeOwnParentError::toString() const
{
    return QStringLiteral("CannotBeOwnParentError: Label ") + m_id + QStringLiteral(" cannot be its own parent");
}

QString CircularReferenceError::toString() const
{
    // m_id is the label to be moved and m_parentId the parent asked for, which lies below it.
    return QStringLiteral("CircularReferenceError: Cannot move label ") + m_id + QStringLiteral(" under its descendant ")
        + m_parentId;
}

QString ValidationFailedError::toString() const
{
    // Has the same two-part layout as the database error: the cause, a line break, then the stack
    // trace if there is one.
    return QStringLiteral("ValidationFailedError: ") + m_error.toString() + u'\n' + m_stackTrace.value_or(QString());
}

} // namespace tovrik
