#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/extensions/selection_sheet_item.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// What a host gives the labels selection pages: which labels they offer, how many may be chosen,
// what the header says, and the host's callbacks. The pages keep their choice in the selection
// state of `sheetId`, which the main page resets to `initialIds` whenever it is built.
struct LabelSelectionConfig : SheetContextMixin {
    QString sheetId;
    LabelType labelType = LabelType::location;
    // Given to the pages pushed from the selection.
    const tovrik_ui::CustomColorScheme *colorScheme = nullptr;
    // The chosen ids, in the order chosen (possibly none); the host decides what follows (the
    // pages never pop themselves after a confirmation).
    std::function<void(const SelectedIds &)> onConfirm;
    // The close button of every page of the selection.
    std::function<void()> onClose;
    bool multiSelect = false;
    // The more-menu offers creating a label.
    bool showCreateNew = false;
    // A row above the tree (the "no parent" row of a parent choice, whose id is empty).
    std::optional<SelectionSheetItem> leadingItem{};
    QStringList initialIds{};
    // Left out with everything below them.
    QSet<QString> hiddenIds{};
    // Replaces the title derived from the kind and the context.
    std::optional<tovrik_ui::UiText> title{};
};

} // namespace tovrik
