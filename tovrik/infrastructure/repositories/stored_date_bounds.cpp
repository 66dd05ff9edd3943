#include "tovrik/infrastructure/repositories/stored_date_bounds.h"

namespace tovrik {

namespace {

// "YYYY-MM-DD" of the UTC calendar date `days` days after the one holding `instant`.
QString utcDateText(const foundation::DateTime &instant, int days)
{
    const foundation::DateTimeParts p = instant.toUtc().parts();
    const foundation::DateTimeParts shifted = foundation::DateTime::fromUtcParts(p.year, p.month, p.day + days).parts();
    return QStringLiteral("%1-%2-%3")
        .arg(shifted.year, 4, 10, QLatin1Char('0'))
        .arg(shifted.month, 2, 10, QLatin1Char('0'))
        .arg(shifted.day, 2, 10, QLatin1Char('0'));
}

} // namespace

StoredDateCondition storedDateRange(const QString &column, const foundation::DateTime &from,
                                    const std::optional<foundation::DateTime> &until)
{
    StoredDateCondition condition{column + QStringLiteral(" >= ?"), {utcDateText(from, -1)}};
    if (until) {
        // Texts of the UTC day after `until` still start with a date before this bound.
        condition.sql += QStringLiteral(" AND ") + column + QStringLiteral(" < ?");
        condition.parameters.append(utcDateText(*until, 2));
    }
    return condition;
}

} // namespace tovrik
