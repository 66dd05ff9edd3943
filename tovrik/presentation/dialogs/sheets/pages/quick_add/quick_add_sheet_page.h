#pragma once

#include "tovrik/domain/entities/item.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QFuture>

namespace tovrik {

// Quick add: one item from a name, a location, a count and a few optional details, on the creation
// state the full form shares. The header links to the full form ("Advanced"); the action bar
// creates the items the state yields (one item whose pieces share its code, or one item per
// piece with unique marking), with their tags, in one write, then reports it and closes.
class QuickAddSheetPage : public SheetPageI {
public:
    static constexpr const char *pageId = "quick_add_sheet_page";

    QuickAddSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                      std::function<void(const Item &)> onItemCreated);

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    // Creates what the creation state yields (the action bar's confirm): see the class comment.
    // Completes when the outcome has been reported.
    static QFuture<void> createItem(QWidget *actionBar, const std::function<void()> &onClose,
                                    const std::function<void(const Item &)> &onItemCreated);
    // Opens the full form: pushed onto this sheet on wide windows, else this sheet closes and the
    // create-items screen follows. The creation state carries over.
    static void navigateToAdvancedCreate(QWidget *header, const std::function<void()> &onClose);

private:
    std::function<void(const Item &)> m_onItemCreated;
};

} // namespace tovrik
