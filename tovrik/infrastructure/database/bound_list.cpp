/*
 * Writes the JSON array by hand, reserving its length first and escaping only the values that need
 * it, to be bound to the single mark inBoundList puts in the SQL.
 */
#include "tovrik/infrastructure/database/bound_list.h"

#include <algorithm>

namespace tovrik {

namespace {

// Must name the same characters that appendEscaped rewrites.
bool needsEscape(QChar c) { return c == u'"' || c == u'\\' || c.unicode() < 0x20; }

void appendEscaped(QString &json, const QString &value)
{
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
}

} // namespace

QString inBoundList(const QString &column) { return column + QStringLiteral(" IN (SELECT value FROM json_each(?))"); }

QVariant boundList(const QStringList &values)
{
    // Two brackets, then two quotes and a comma per value: ab and c reserve 11 for the 10
    // characters written. Escapes may exceed it, and the string then grows.
    qsizetype length = 2;
    for (const QString &value : values)
        length += value.size() + 3;
    QString json;
    json.reserve(length);
    json += u'[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            json += u',';
        json += u'"';
        const QString &value = values.at(i);
        // Ids and codes seldom hold a character JSON escapes: most are copied whole.
        if (std::any_of(value.cbegin(), value.cend(), needsEscape))
            appendEscaped(json, value);
        else
            json += value;
        json += u'"';
    }
    json += u']';
    return json;
}

} // namespace tovrik
