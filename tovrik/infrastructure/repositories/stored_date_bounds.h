#pragma once

#include "foundation/date_time.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace tovrik {

// An SQL condition with its bound values.
struct StoredDateCondition {
    QString sql;
    QVariantList parameters;
};

// A pre-filter for the rows whose stored date-time in `column` lies in [from, until): it keeps
// every such row and a day or two around the range, and can use the column's index. Callers read
// the dates and keep the exact range themselves.
//
// Stored texts start with their date as "YYYY-MM-DD" in their own zone ("…Z" or an offset of at
// most 14 hours), so the text of an instant is never before the bare date text of the UTC day
// before it, nor after that of the UTC day after it.
StoredDateCondition storedDateRange(const QString &column, const foundation::DateTime &from,
                                    const std::optional<foundation::DateTime> &until);

} // namespace tovrik
