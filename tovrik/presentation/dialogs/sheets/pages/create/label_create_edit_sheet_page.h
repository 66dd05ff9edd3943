#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik/presentation/dialogs/sheets/pages/create/creation_sheet_page_i.h"

#include <optional>

namespace tovrik {

// Creates a label of `labelType`, or edits `label`: its name, colour, icon and parent, and, when
// editing, deletes it. What the user enters lives in the label draft (labelDraftProvider), which
// the opener prepares: a creation resets it, an edit passes the label, which the page loads. The
// page edits when the draft has an id. After a save it reports the id and pops itself (a page
// alone in its sheet stays open, showing the saved values); after a delete the sheet closes.
class LabelCreateEditSheetPage : public CreationSheetPageI {
public:
    static constexpr const char *pageId = "label_create_edit_sheet_page";
    // The wait between a successful delete and the sheet closing.
    static constexpr int closeAfterDeleteMs = 100;

    LabelCreateEditSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                             std::function<void(const QString &id)> onSaved, LabelType labelType, std::optional<Label> label = std::nullopt,
                             std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    LabelType labelType() const { return m_labelType; }
    const std::optional<Label> &label() const { return m_label; }

private:
    LabelType m_labelType;
    std::optional<Label> m_label;
};

} // namespace tovrik
