#pragma once

#include <QStringView>
#include <QTextOption>

namespace tovrik_ui {

// Qt breaks a word too long for its line by searching, for every line, to the word's end: a run
// of n characters without a blank costs n² / (characters per line) to lay out, minutes for a
// megabyte pasted in. A text holding a run longer than this wraps anywhere instead, which costs
// its length; any other text wraps at word boundaries (and anywhere inside a word too long for
// the line).
inline constexpr qsizetype longestWordWrapped = 2000;

// Whether the text holds a run of more than `longest` characters without a blank.
bool holdsLongRun(QStringView text, qsizetype longest = longestWordWrapped);

// WrapAnywhere for a text holding a long run, else WrapAtWordBoundaryOrAnywhere.
QTextOption::WrapMode wrapModeFor(QStringView text);

} // namespace tovrik_ui
