/*
 * Gives a size its printable name; the table must follow the enum's order.
 */
#include "tovrik_ui/components/icon/c_circle_icon.h"

namespace tovrik_ui {

QString toString(CCircleIconSize size)
{
    static const char *names[] = {"small", "medium", "large"};
    return QStringLiteral("CCircleIconSize.") + QLatin1String(names[static_cast<int>(size)]);
}

} // namespace tovrik_ui
