#pragma once

#include "foundation/date_time.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace tovrik {

// The database's forms of date-times, optional texts and numbers: an absent value is SQL NULL.
QVariant storedDate(const std::optional<foundation::DateTime> &value);
QVariant storedDate(const foundation::DateTime &value);
QVariant storedText(const std::optional<QString> &value);
QVariant storedInt(const std::optional<qint64> &value);

// Reading back. A date text that does not parse fails with std::invalid_argument naming it.
std::optional<foundation::DateTime> readDate(const QVariant &value);
foundation::DateTime readRequiredDate(const QVariant &value, const foundation::DateTime &fallback = {});
std::optional<QString> readText(const QVariant &value);
std::optional<qint64> readInt(const QVariant &value);
std::optional<bool> readBool(const QVariant &value);

} // namespace tovrik
