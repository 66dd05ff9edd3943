#pragma once

#include <QList>
#include <QStringList>

namespace tovrik {

// The icons (code points of the application's regular icon set) and background colours that
// imported labels draw from.

// A new list of the 20 icon code points.
QList<int> getImportDefaultIconCodes();
// The ten colours, "#" and ARGB.
const QStringList &importDefaultColors();

} // namespace tovrik
