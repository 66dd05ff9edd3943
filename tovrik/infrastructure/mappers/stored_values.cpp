/*
 * Converts optional values to and from the QVariant forms bound to and read from the database,
 * with a null QVariant for an absent value in both directions.
 */
#include "tovrik/infrastructure/mappers/stored_values.h"

#include <stdexcept>

namespace tovrik {

QVariant storedDate(const foundation::DateTime &value)
{
    // The conversion to text can fail, and then its message is thrown instead of a value being
    // stored.
    const auto text = value.toStoredText();
    if (text.isLeft())
        throw std::invalid_argument(text.left().toStdString());
    return text.right();
}

QVariant storedDate(const std::optional<foundation::DateTime> &value)
{
    return value ? storedDate(*value) : QVariant();
}

QVariant storedText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant storedInt(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

std::optional<foundation::DateTime> readDate(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    const auto parsed = foundation::DateTime::parseStoredText(text);
    if (parsed.isLeft())
        throw std::invalid_argument(("Invalid stored date-time: " + text).toStdString());
    return parsed.right();
}

foundation::DateTime readRequiredDate(const QVariant &value, const foundation::DateTime &fallback)
{
    // The fallback covers NULL alone; a text that does not parse still throws from readDate().
    return readDate(value).value_or(fallback);
}

std::optional<QString> readText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

std::optional<qint64> readInt(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

std::optional<bool> readBool(const QVariant &value)
{
    // Read as a number, so 0 is false and 1 or 2 is true; a text such as "true" converts to 0 and
    // reads as false.
    return value.isNull() ? std::nullopt : std::optional<bool>(value.toLongLong() != 0);
}

} // namespace tovrik
