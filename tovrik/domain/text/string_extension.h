#pragma once

#include <QString>
#include <QStringList>

namespace tovrik {

// Operations on texts. Lengths and positions count UTF-16 code units.
namespace StringExtension {

// The stem of an item code made from a name: diacritics removed (Latin letters, their circled and
// full-width forms to base letters, ligatures to letter pairs, combining marks dropped), lower
// case, every character other than a-z, 0-9 and "-" turned into "-", runs of "-" squeezed and
// "-" trimmed at both ends. " Žlutý  Kůň! " gives "zluty-kun"; may give the empty text.
QString toIdentificationFormat(const QString &text);

// A text longer than n keeps its first n - 3 units, trimmed, followed by "..." (n >= 3).
QString clipToMaxNCharacters(const QString &text, qsizetype n);

// A text longer than n becomes "..." followed by its last n - 3 units (n >= 3).
QString clipToMaxNaCharactersFromBack(const QString &text, qsizetype n);

// The first unit in upper case and the rest in lower case.
QString capitalize(const QString &text);

// Every blank-separated piece capitalised; runs of blanks survive.
QString capitalizeAll(const QString &text);

} // namespace StringExtension

namespace StringListExtension {

// Up to four names joined by ", "; from five on the first four, " +" and the number of the others.
QString joinWithMore(const QStringList &names);

} // namespace StringListExtension

} // namespace tovrik
