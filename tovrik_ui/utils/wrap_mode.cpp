/*
 * Helpers for laying out long texts at bounded cost: they choose a wrap mode by the longest
 * unbreakable run, and estimate and measure how much of a text to keep.
 */
#include "tovrik_ui/utils/wrap_mode.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

bool holdsLongRun(QStringView text, qsizetype longest)
{
    if (text.size() <= longest)
        return false;
    // Between two places a line may break (after a blank, after a hyphen, between ideographs...),
    // as the layout finds them.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    // The end of the text is a boundary too, so the last run is also checked.
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - last > longest)
            return true;
        last = at;
    }
    return false;
}

QTextOption::WrapMode wrapModeFor(QStringView text)
{
    return holdsLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

qsizetype mostCharactersPerLine(const QFontMetricsF &metrics, qreal width)
{
    qreal narrowest = metrics.horizontalAdvance(QLatin1Char('i'));
    for (const QChar c : QStringLiteral("l.,:;'|!j"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    // At width 100 with a narrowest advance of 3, 33.3 rounds up to 34 and one spare makes 35.
    return qsizetype(std::ceil(std::max<qreal>(1, width) / std::max<qreal>(1, narrowest))) + 1;
}

qsizetype lengthOfFirst(QStringView text, qsizetype characters)
{
    qsizetype at = 0;
    // Two characters of "a", a surrogate pair and "b" give length 3; a lone surrogate counts as
    // one.
    for (qsizetype n = 0; at < text.size() && n < characters; ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return at;
}

} // namespace tovrik_ui
