#pragma once

#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/domain/value/enum_names.h"

#include "foundation/date_time.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tovrik::changelog_texts {

// The texts change entries hold for field values.
inline QString text(qint64 number) { return QString::number(number); }
template <NamedEnum E>
QString text(E value)
{
    return enumName(value);
}
inline std::optional<QString> text(const std::optional<foundation::DateTime> &value)
{
    return value ? std::optional<QString>(value->toIsoString()) : std::nullopt;
}

using FieldTexts = QList<std::pair<const char *, std::optional<QString>>>;

// A change for every field that differs, in field order. Both lists name the same fields in the
// same order. Fields are compared by text unless `sameValue` answers for the field's key.
inline ChangeData differences(const FieldTexts &newFields, const FieldTexts &oldFields,
                              const std::function<std::optional<bool>(QLatin1String key)> &sameValue = {})
{
    ChangeData changes;
    for (qsizetype i = 0; i < newFields.size(); ++i) {
        const std::optional<bool> same = sameValue ? sameValue(QLatin1String(newFields[i].first)) : std::nullopt;
        if (!same.value_or(newFields[i].second == oldFields[i].second))
            changes.insert(QLatin1String(newFields[i].first), ChangeValue{oldFields[i].second, newFields[i].second});
    }
    return changes;
}

} // namespace tovrik::changelog_texts
