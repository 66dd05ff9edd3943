/*
 * Renders the user-facing texts of the data, import and label-hierarchy errors from the
 * translations passed in. Most kinds copy a fixed title and description, a few import errors put
 * their values into the texts, and a database failure first looks at its cause to choose among
 * three messages.
 */
#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/domain/errors/label_hierarchy_error.h"
#include "tovrik/domain/errors/missing_label_error.h"
#include "tovrik/domain/errors/repository_error.h"

#include "tovrik/i18n/translations.h"

#include "replivo/database/sqlite_exception.h"

namespace tovrik {

// Each kind renders the text-table group of its kind; the error's own values never enter the
// texts, except for the two import errors whose texts take them.

DynamicErrorMessage RepositoryDatabaseError::errorMessage(const Translations &t) const
{
    // A full disk and a damaged file are the two causes a user can act on.
    try {
        // Rethrowing gives access to the exception's type. A failure without an exception has a
        // null pointer here, which must not be rethrown, and goes straight to the general message.
        if (m_error.exception())
            std::rethrow_exception(m_error.exception());
    } catch (const replivo::SqliteException &e) {
        // The full disk is asked about first, so it wins should both tests hold. When neither
        // holds, control leaves the handler and reaches the general message below.
        if (e.tellsOfFullDisk())
            return DynamicErrorMessage::copyOf(t.error().databaseDiskFull());
        if (e.tellsOfDamage())
            return DynamicErrorMessage::copyOf(t.error().databaseDamaged());
    } catch (...) {
    }
    // Also reached for exceptions of other types, which the catch-all swallows so that rendering a
    // message does not itself throw them on.
    return DynamicErrorMessage::copyOf(t.error().repositoryDatabaseError());
}

DynamicErrorMessage OrganizationNotFoundError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().repositoryOrgNotFound());
}

DynamicErrorMessage MissingLabelError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().labelNotFound());
}

QString MissingLabelError::toString() const
{
    // The ids "a" and "b" give "MissingLabelError: a, b"; an empty list leaves just the prefix.
    return QStringLiteral("MissingLabelError: ") + m_labelIds.join(QStringLiteral(", "));
}

DynamicErrorMessage ImportFileParseError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().importParseError());
}

DynamicErrorMessage ImportFileTooLargeError::errorMessage(const Translations &t) const
{
    // The limit is shown in units of 1024 * 1024 bytes: 33554432 / 1048576 = 32. The division
    // drops any remainder, so a limit that is no whole multiple would be shown too low.
    return DynamicErrorMessage(t.importFileTooLargeTitle(), t.importFileTooLarge(int(kMaxImportFileBytes / (1024 * 1024))));
}

DynamicErrorMessage ImportUnmarkedUtf16Error::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().importUnmarkedUtf16());
}

DynamicErrorMessage ImportTabSeparatedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().importTabSeparated());
}

DynamicErrorMessage ImportUnclosedQuoteError::errorMessage(const Translations &t) const
{
    // The title takes the line number as well as the description, so both texts are made at call
    // time instead of being copied from a group.
    return DynamicErrorMessage(t.errorImportUnclosedQuoteTitle(m_line), t.errorImportUnclosedQuoteDescription(m_line));
}

DynamicErrorMessage ImportFileTooShortError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().importFileTooShort());
}

DynamicErrorMessage ImportMissingColumnsError::errorMessage(const Translations &t) const
{
    // Joined once for both texts, in the order the error holds the names.
    const QString columns = m_columns.join(QStringLiteral(", "));
    return DynamicErrorMessage(t.errorImportMissingColumnsTitle(columns), t.errorImportMissingColumnsDescription(columns));
}

DynamicErrorMessage ImportTooManyRowsError::errorMessage(const Translations &t) const
{
    // The title takes only the number of rows found; the description also takes the allowed
    // maximum.
    return DynamicErrorMessage(t.errorImportTooManyRowsTitle(m_count), t.errorImportTooManyRowsDescription(m_count, m_max));
}

DynamicErrorMessage CannotBeOwnParentError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().labelHierarchyCannotBeOwnParent());
}

DynamicErrorMessage CircularReferenceError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().labelHierarchyCircularReference());
}

DynamicErrorMessage ValidationFailedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().labelHierarchyValidationFailed());
}

} // namespace tovrik
