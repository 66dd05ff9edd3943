/*
 * Composes the full message before the std::runtime_error base is built, because what() returns
 * only the text handed over there, and keeps the findings beside it for callers that need them by
 * column.
 */
#include "tovrik/infrastructure/database/row_integrity_error.h"

namespace tovrik {

namespace {

std::string messageOf(const QString &subject, const QList<IntegrityFinding> &findings)
{
    QString text = QStringLiteral("Sorry, ") + subject + QStringLiteral(" cannot be used for that because: \n");
    for (const auto &finding : findings)
        text += QStringLiteral("• ") + finding.first + QStringLiteral(": ") + finding.second + QLatin1Char('\n');
    return text.toStdString();
}

} // namespace

RowIntegrityError::RowIntegrityError(const QString &subject, const QList<IntegrityFinding> &findings)
    : std::runtime_error(messageOf(subject, findings)), m_findings(findings)
{
}

} // namespace tovrik
