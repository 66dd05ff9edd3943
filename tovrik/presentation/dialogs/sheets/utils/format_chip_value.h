#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrik {

// The short text of a chip that stands for several values: none for none, one value as it is,
// two joined by ", ", more as the first two and " a +" with how many more ("Kitchen, Garage a +2").
// The separators are fixed, whatever the language.
std::optional<QString> formatChipValue(const QStringList &values);

} // namespace tovrik
