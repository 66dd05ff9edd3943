/*
 * Parses text fields by trimming, matching a strict decimal pattern, then converting; the
 * positive-number check builds on that parse.
 */
#include "tovrik/domain/text/text_validators.h"

#include <QRegularExpression>

#include <cmath>

namespace tovrik {

bool TextValidators::isEmpty(const QString &text)
{
    return text.trimmed().isEmpty();
}

std::optional<double> TextValidators::parseDecimalNumber(const QString &text)
{
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$)"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // "1e999" passes the pattern but overflows a double, so it ends here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool TextValidators::isValidPositiveNumber(const QString &text)
{
    // Untrimmed on purpose of the rule: "" passes, while "  " goes on to the parse and fails.
    if (text.isEmpty())
        return true;
    const std::optional<double> value = parseDecimalNumber(text);
    return value && *value >= 1;
}

} // namespace tovrik
