#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QStringList>

namespace tovrik {

// Every code of a list as a card (scanned codes that match no item, the codes of found items):
// the title with the number of codes, one card per code, each copying its code and then running
// `onCopied`, with "Unselect" when the page has a per-code action. Only the cards near the view
// exist, so a list of thousands of codes stays light. "Close" runs the close callback.
class IdCardListSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "id_card_list_sheet_page";
    static constexpr int navBarHeight = 112;

    IdCardListSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, tovrik_ui::UiText title,
                        QStringList codes, std::function<void()> onCopied, std::function<void(const QString &code)> onRemove = {},
                        std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    tovrik_ui::UiText m_title;
    QStringList m_codes;
    std::function<void()> m_onCopied;
    std::function<void(const QString &)> m_onRemove;
};

} // namespace tovrik
