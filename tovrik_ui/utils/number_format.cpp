#include "tovrik_ui/utils/number_format.h"

#include <cmath>

namespace tovrik_ui {

QString toPercentageString(double value)
{
    const double rounded = std::round(value); // halves away from zero
    // -0.4 rounds to -0: shown as 0.
    return QString::number(static_cast<qint64>(rounded == 0 ? 0 : rounded)) + u'%';
}

QString toFormatted(qint64 value) { return QString::number(value); }

} // namespace tovrik_ui
