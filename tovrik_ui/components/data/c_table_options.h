#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>

#include <optional>

namespace tovrik_ui {

// How long cell texts and too many columns are handled: columns share the width and cut each
// cell to one line (ellipsis) or wrap it (wrap), or have a fixed width and the table scrolls
// sideways (scroll).
enum class CTableOverflow { ellipsis, wrap, scroll };
// The side padding of every row and the space after every cell: compact 12 and 8, normal 16 and
// 16, wide 24 and 24.
enum class CTableColumnSpacing { compact, normal, wide };

QString toString(CTableOverflow overflow);
QString toString(CTableColumnSpacing spacing);

struct CTableOptions {
    QList<UiText> headers{};
    QList<QList<UiText>> rows{};
    CTableOverflow overflow = CTableOverflow::ellipsis;
    CTableColumnSpacing columnSpacing = CTableColumnSpacing::normal;
    // The width of every column in `scroll` mode; without it a column is as wide as its widest
    // text, at most 240.
    std::optional<qreal> columnWidth{};

    static qreal rowPadding(CTableColumnSpacing spacing);
    static qreal cellSpace(CTableColumnSpacing spacing);
};

} // namespace tovrik_ui
