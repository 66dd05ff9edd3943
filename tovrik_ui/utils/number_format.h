#pragma once

#include <QString>

namespace tovrik_ui {

// The kit's two number texts: a percentage rounded to a whole number (halves away from zero)
// with "%" (34.5 gives "35%", -0.4 gives "0%"), and a count in plain digits without grouping
// (1234 gives "1234" in every language).
QString toPercentageString(double value);
QString toFormatted(qint64 value);

} // namespace tovrik_ui
