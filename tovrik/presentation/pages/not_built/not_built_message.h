#pragma once

#include <QString>

class QWidget;

namespace tovrik {

// The centred lines of a screen that is not built yet: "<screen> is not built yet" and the hint
// that it comes with a later version.
QWidget *notBuiltMessage(const QString &screen);

} // namespace tovrik
