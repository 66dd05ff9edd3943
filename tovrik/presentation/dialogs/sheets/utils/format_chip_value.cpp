/*
 * Picks the chip text by the number of values.
 */
#include "tovrik/presentation/dialogs/sheets/utils/format_chip_value.h"

namespace tovrik {

std::optional<QString> formatChipValue(const QStringList &values)
{
    switch (values.size()) {
    case 0:
        return std::nullopt;
    case 1:
        return values.first();
    case 2:
        return values[0] + QStringLiteral(", ") + values[1];
    default:
        // Five values A to E give "A, B a +3": the count leaves out the two already named.
        return values[0] + QStringLiteral(", ") + values[1] + QStringLiteral(" a +") + QString::number(values.size() - 2);
    }
}

} // namespace tovrik
