#include "tovrik/infrastructure/repositories/fts_helpers.h"

#include <QRegularExpression>

namespace tovrik {

namespace {

// Any white space, the no-break space of pasted text included.
const QRegularExpression &whiteSpace()
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return spaces;
}

} // namespace

QString FtsHelpers::sanitize(const QString &text) const
{
    static const QRegularExpression operators(QStringLiteral("\\b(AND|OR|NOT|NEAR)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression specials(QStringLiteral("[\"'*\\-+~:()`^]"));
    QString result = text;
    result.replace(operators, QStringLiteral(" "));
    result.replace(specials, QStringLiteral(" "));
    result.replace(whiteSpace(), QStringLiteral(" "));
    return result.trimmed();
}

QStringList FtsHelpers::splitAndEscapeTerms(const QString &text) const
{
    QStringList terms;
    for (const QString &part : sanitize(text).split(whiteSpace(), Qt::SkipEmptyParts)) {
        // The index keeps only letters and digits: a term without any ("&", "/") would be an
        // empty phrase that no item matches, and every term must match.
        if (hasLetterOrDigit(part))
            terms.append(escapeFtsQuery(part));
    }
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

bool FtsHelpers::hasLetterOrDigit(const QString &text)
{
    for (const char32_t character : text.toUcs4()) {
        if (QChar::isLetterOrNumber(character))
            return true;
    }
    return false;
}

} // namespace tovrik
