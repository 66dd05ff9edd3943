#pragma once

#include "tovrik/presentation/dialogs/sheets/models/text_edit_request.h"
#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <functional>
#include <optional>

namespace tovrik {

// The page that takes a text (TextEditRequest): a labelled field (one line, or several) and
// Cancel beside a confirm button that is enabled once the text is not blank. Confirming a blank
// text reveals "This field cannot be empty" (through the shared formStateProvider); confirming
// a text hands it over as typed, with the text the page started with. The text lives in
// textDraftProvider, set to the initial value right after the page is built; the field and the
// draft follow each other both ways.
class TextCreationSheetPage : public SheetPageI, public SheetContextMixin {
public:
    static constexpr int contextNavBarHeight = 112;

    using OnConfirm = std::function<void(const QString &newText, const std::optional<QString> &oldText)>;

    TextCreationSheetPage(bool canBack, TextEditRequest request, std::function<void()> onClose, OnConfirm onConfirm,
                          const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    TextEditRequest m_request;
    OnConfirm m_onConfirm;
};

} // namespace tovrik
