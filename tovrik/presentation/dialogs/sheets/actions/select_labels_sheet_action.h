#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QFuture>
#include <QStringList>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik {

// Opens a labels selection of one kind in a sheet of its own; show() completes, once, with the
// chosen ids in the order chosen (possibly none), or with no value when the sheet closes without a confirmation.
// With `selectionOnly` the ids are only returned. Otherwise confirming also acts: one label
// replaces the items screen's filter with the default filter narrowed to that label; several open
// the label group actions page on the same sheet, and the result waits until that page closes the
// sheet (with no value).
class SelectLabelsSheetAction : public SheetAction {
public:
    // The selection state this action's pages keep their choice in.
    static constexpr const char *sheetId = "label_selection_sheet";

    SelectLabelsSheetAction(QWidget *context, LabelType labelType, QStringList initialIds = {}, bool multiSelect = false,
                            std::optional<QString> contextItemName = std::nullopt, bool isCreation = false,
                            std::optional<tovrik_ui::UiText> title = std::nullopt, bool selectionOnly = true);
    ~SelectLabelsSheetAction() override;

    QFuture<std::optional<QStringList>> show() const;

protected:
    std::optional<QString> openingLine() const override;
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    struct Result;

    LabelType m_labelType;
    QStringList m_initialIds;
    bool m_multiSelect;
    std::optional<QString> m_contextItemName;
    bool m_isCreation;
    std::optional<tovrik_ui::UiText> m_title;
    bool m_selectionOnly;
    // The result of the opening in progress (made by show()).
    mutable std::shared_ptr<Result> m_result;
};

} // namespace tovrik
