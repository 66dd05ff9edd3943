#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QList>

#include <functional>
#include <optional>

namespace tovrik {

// The named arguments of a TextCreationSheetPage.
struct TextCreationSheetPageOptions {
    std::optional<QString> contextItemName{};
    // Extra header controls before the close button, made for each build of the header.
    std::function<QList<QWidget *>()> headerSufixWidgets{};
    std::optional<QString> initialValue{};
    bool isMultiline = false;
    std::function<void()> onBackOverride{};
    std::optional<QString> subtitlePrefix{};
};

// The page that takes a text: a labelled field (one line, or several with `isMultiline`) and
// Cancel beside a confirm button that is enabled once the text is not blank. Confirming a blank
// text reveals "This field cannot be empty" (through the shared formStateProvider); confirming
// a text hands it over as typed, with the text the page started with. The text lives in
// textDraftProvider, set to the initial value right after the page is built; the field and the
// draft follow each other both ways.
class TextCreationSheetPage : public SheetPageI, public SheetContextMixin {
public:
    static constexpr int contextNavBarHeight = 112;

    using OnConfirm = std::function<void(const QString &newText, const std::optional<QString> &oldText)>;

    using Options = TextCreationSheetPageOptions;

    TextCreationSheetPage(bool canBack, tovrik_ui::UiText confirmButtonText, tovrik_ui::UiText hint, tovrik_ui::UiText label,
                          std::function<void()> onClose, OnConfirm onConfirm, const tovrik_ui::CustomColorScheme &colorScheme,
                          tovrik_ui::UiText title, Options options = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    tovrik_ui::UiText m_confirmButtonText, m_hint, m_label, m_title;
    OnConfirm m_onConfirm;
    std::function<QList<QWidget *>()> m_headerSufixWidgets;
    std::optional<QString> m_initialValue;
    bool m_isMultiline;
};

} // namespace tovrik
