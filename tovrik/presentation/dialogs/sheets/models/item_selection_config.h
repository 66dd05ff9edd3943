#pragma once

#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The setup shared by the two pages of an items selection.
struct ItemSelectionConfig {
    static constexpr const char *defaultSheetId = "item_selection_sheet";

    QString sheetId = QString::fromLatin1(defaultSheetId);
    // Handed to the pages the selection pushes.
    const tovrik_ui::CustomColorScheme *colorScheme = nullptr;
    // Run by the action bar with the chosen ids (in the order chosen).
    std::function<void(const QStringList &ids)> onConfirm{};
    // Closes the sheet; run by the close buttons of both pages.
    std::function<void()> onClose{};
    bool multiSelect = false;
    // What the caller filtered by, shown as the subtitle.
    std::optional<QList<FilterContextEntry>> filterContext{};
    // The header's title; none: "Choose items".
    std::optional<tovrik_ui::UiText> title{};
    // Whose items are listed: none for the current organisation's. Another organisation's are
    // listed without the filter page, whose labels are the current organisation's.
    std::optional<QString> organizationId{};

    // Two lines of filter context need a taller bar.
    int suggestedNavBarHeight() const { return filterContext && filterContext->size() >= 2 ? 112 : 96; }
};

} // namespace tovrik
