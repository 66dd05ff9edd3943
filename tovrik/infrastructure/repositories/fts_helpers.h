#pragma once

#include <QString>
#include <QStringList>

namespace tovrik {

// Turns a user's search text into full-text terms that never act as query syntax.
class FtsHelpers {
public:
    // Operator words (AND, OR, NOT, NEAR in any case) and the characters " ' * - + ~ : ( ) ` ^
    // become blanks; runs of white space (any Unicode white space) collapse; both ends are trimmed.
    QString sanitize(const QString &text) const;
    // The sanitized words that hold a letter or digit, each escaped; empty when none is left.
    QStringList splitAndEscapeTerms(const QString &text) const;
    // A prefix query for the whole term as one phrase: "<term with "" doubled>"*; an empty term is "".
    QString escapeFtsQuery(const QString &term) const;
    // Whether `text` holds a letter or a digit of any script. A search text without one searches
    // for nothing and counts as no search text at all.
    static bool hasLetterOrDigit(const QString &text);
};

} // namespace tovrik
