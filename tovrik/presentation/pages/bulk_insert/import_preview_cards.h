#pragma once

#include "tovrik/domain/import/import_rows.h"
#include "tovrik_ui/gallery/item_preview_card_view.h"
#include "tovrik_ui/gallery/label_preview_card_view.h"

#include <QWidget>

namespace tovrik_ui {
class CSmallOutlinedButton;
class CStatusChip;
} // namespace tovrik_ui

namespace tovrik {

// One item row of the import preview. The location and type values turn red when an error of the
// row is about them (a location or type that was not found), whatever the language.
class ItemPreviewCard : public tovrik_ui::ItemPreviewCardView {
    Q_OBJECT
public:
    ItemPreviewCard(const ImportItemRow &row, std::function<void()> onRemove);
};

// One label row of the import preview: its kind (a row whose kind is not resolved reads as a tag),
// its status, its parent and, for an error row, the first error.
class LabelPreviewCard : public tovrik_ui::LabelPreviewCardView {
    Q_OBJECT
public:
    LabelPreviewCard(const ImportLabelRow &row, std::function<void()> onRemove);
};

// The counts of the preview and the errors-only switch: "12 Valid", "3 errors" (both always
// shown) and a small button that flips the switch.
class ValidationStatsBar : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        std::function<tovrik_ui::UiText(int)> valid;
        std::function<tovrik_ui::UiText(int)> errors;
        tovrik_ui::UiText showAll;
        tovrik_ui::UiText errorsOnly;
    };

    ValidationStatsBar(int validCount, int errorCount, bool errorsOnly, std::function<void(bool)> onToggle, const Texts &texts,
                       QWidget *parent = nullptr);

    tovrik_ui::CStatusChip *validChip() const { return m_validChip; }
    tovrik_ui::CStatusChip *errorChip() const { return m_errorChip; }
    tovrik_ui::CSmallOutlinedButton *toggle() const { return m_toggle; }

private:
    tovrik_ui::CStatusChip *m_validChip;
    tovrik_ui::CStatusChip *m_errorChip;
    tovrik_ui::CSmallOutlinedButton *m_toggle;
};

} // namespace tovrik
