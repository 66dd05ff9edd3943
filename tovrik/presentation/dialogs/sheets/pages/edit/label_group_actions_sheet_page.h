#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QStringList>
#include <QString>

namespace tovrik {

// Acting on several labels of one kind at once: move them under another parent (or to the top
// level), delete them all, or show their items in the item list. The page follows the chosen
// labels as they are stored (one deleted elsewhere drops out); its actions act on the labels
// loaded when tapped. `onFinished` runs after a move or a deletion has finished.
class LabelGroupActionsSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "label_group_actions_sheet";
    // The selection state of the parent choice of a move.
    static constexpr const char *parentSelectionSheetId = "label_parent_selection";
    static constexpr int navBarHeight = 144;

    LabelGroupActionsSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                               QStringList labelIds, LabelType labelType, std::function<void()> onFinished);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QStringList m_labelIds;
    LabelType m_labelType;
    std::function<void()> m_onFinished;
};

} // namespace tovrik
