#include "tovrik/infrastructure/repositories/fts_helpers.h"

#include <QRegularExpression>

namespace tovrik {

QString FtsHelpers::sanitize(const QString &text) const
{
    static const QRegularExpression operators(QStringLiteral("\\b(AND|OR|NOT|NEAR)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression specials(QStringLiteral("[\"'*\\-+~:()`^]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString result = text;
    result.replace(operators, QStringLiteral(" "));
    result.replace(specials, QStringLiteral(" "));
    result.replace(spaces, QStringLiteral(" "));
    return result.trimmed();
}

QStringList FtsHelpers::splitAndEscapeTerms(const QString &text) const
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList terms;
    for (const QString &part : sanitize(text).split(spaces, Qt::SkipEmptyParts))
        terms.append(escapeFtsQuery(part));
    return terms;
}

QString FtsHelpers::escapeFtsQuery(const QString &term) const
{
    const QString trimmed = term.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("\"\"");
    QString doubled = trimmed;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + QStringLiteral("\"*");
}

} // namespace tovrik
