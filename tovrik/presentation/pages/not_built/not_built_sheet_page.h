#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QString>

namespace tovrik {

// The sheet page of a destination that is not built yet: its name in the header, and the lines
// saying that it comes with a later version.
class NotBuiltSheetPage final : public SheetPageI {
public:
    // `destination` is the name of the screen or sheet ("ItemHistorySheet", "SignupRoute").
    NotBuiltSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString destination);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    QString m_destination;
};

} // namespace tovrik
