/*
 * Supplies the fixed pools of icon codes and colours for imported labels, the codes as a new list
 * per call and the colours as one shared list.
 */
#include "tovrik/infrastructure/import/import_defaults.h"

namespace tovrik {

QList<int> getImportDefaultIconCodes()
{
    return {0xE478, 0xE5D4, 0xE2C2, 0xE46A, 0xE2A8, 0xE0EE, 0xE41E, 0xE0E2, 0xE108, 0xE182,
            0xE244, 0xE0CE, 0xE3B8, 0xE214, 0xE4C2, 0xE270, 0xE24A, 0xE10E, 0xE1C2, 0xE276};
}

const QStringList &importDefaultColors()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList colors{
        QStringLiteral("#FFE49329"), QStringLiteral("#FFE6905E"), QStringLiteral("#FFEA4691"), QStringLiteral("#FFBC3FF8"),
        QStringLiteral("#FF42AF8B"), QStringLiteral("#FF30D560"), QStringLiteral("#FFF9DA47"), QStringLiteral("#FFCD4266"),
        QStringLiteral("#FF7C7FF2"), QStringLiteral("#FF9CA3AF"),
    };
    return colors;
}

} // namespace tovrik
