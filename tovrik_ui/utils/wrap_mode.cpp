#include "tovrik_ui/utils/wrap_mode.h"

namespace tovrik_ui {

bool holdsLongRun(QStringView text, qsizetype longest)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace())
            run = 0;
        else if (++run > longest)
            return true;
    }
    return false;
}

QTextOption::WrapMode wrapModeFor(QStringView text)
{
    return holdsLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace tovrik_ui
