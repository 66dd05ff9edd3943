/*
 * Builds the subtitle sentence for a set of names, joining them inside the localised callback
 * because the connecting words are translated too.
 */
#pragma once
// TEMPORARY plain subtitle until the shared subtitle builders land.

#include "tovrik/presentation/localised.h"

#include <QStringList>

#include <optional>

namespace tovrik::LabelNamesSubtitle {

inline std::optional<tovrik_ui::UiText> actionsFor(const QStringList &names)
{
    if (names.isEmpty())
        return std::nullopt;
    return localised([names](const Translations &t) {
        // One name stands alone, A to C give "A, B and C" with the English connector, and six give
        // the first four and andNMoreItems(2).
        QString joined;
        if (names.size() == 1)
            joined = names.first();
        else if (names.size() <= 4)
            joined = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + u' ' + t.andConnector() + u' ' + names.last();
        else
            joined = names.mid(0, 4).join(QStringLiteral(", ")) + u' ' + t.andNMoreItems(names.size() - 4);
        return t.actionsForNamesAtOnce().replace(QStringLiteral("$names"), joined);
    });
}

} // namespace tovrik::LabelNamesSubtitle
