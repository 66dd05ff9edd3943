#pragma once

#include <QString>
#include <QtGlobal>

namespace tovrik {

namespace ColorExtension {

// The stored text of a colour: "#" and its 32-bit ARGB value (alpha in the highest byte) in lower
// case hexadecimal without leading zeros. The domain takes the ARGB value itself so that it needs
// no GUI type: pass QColor::rgba().
inline QString hex(quint32 argb)
{
    return u'#' + QString::number(argb, 16);
}

} // namespace ColorExtension

} // namespace tovrik
