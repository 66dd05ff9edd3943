#pragma once

#include <QStringView>
#include <QTextOption>

class QFontMetricsF;

namespace tovrik_ui {

// Qt breaks a word too long for its line by searching, for every line, to the word's end: a run
// of n characters where no line may break (no blank, no hyphen) costs n² / (characters per line)
// to lay out, minutes for a megabyte pasted in. A text holding a run longer than this wraps
// anywhere instead, which costs its length; any other text wraps at word boundaries (and
// anywhere inside a word too long for the line).
inline constexpr qsizetype longestWordWrapped = 2000;

// Whether the text holds a run of more than `longest` characters where no line may break.
bool holdsLongRun(QStringView text, qsizetype longest = longestWordWrapped);

// WrapAnywhere for a text holding a long run, else WrapAtWordBoundaryOrAnywhere.
QTextOption::WrapMode wrapModeFor(QStringView text);

// The most characters one line `width` wide can hold in the face `metrics` measures: no glyph a
// line can end with is narrower than the thinnest of a few (a pixel at the least). Spaces and
// marks without an advance can still fit more. A text cut to what its lines can hold before it is
// laid out costs what those lines cost, however long it is.
qsizetype mostCharactersPerLine(const QFontMetricsF &metrics, qreal width);

// The length of the first `characters` characters of `text`, a surrogate pair counting as one
// and never split.
qsizetype lengthOfFirst(QStringView text, qsizetype characters);

} // namespace tovrik_ui
