#pragma once

#include "tovrik/domain/printing/table_column_headers.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tovrik {

class Translations;

// The print page: the print settings for the current mode with their previews, and a sticky bar
// that makes a PDF (preview or save) or prints on the label printer. Each opening replaces the
// stored print list with the page's items (item id, copies) once, just after the page is first
// built; every other setting comes from the stored print settings. The header's info button opens
// the explanation of label printing.
class ItemPrintingSheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "item_printing_sheet_page";

    ItemPrintingSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                          QList<QPair<QString, int>> items, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

    const QList<QPair<QString, int>> &items() const { return m_items; }

    // The item table's headers in the language of `texts` ("ID" and "Exp." in every language).
    static TableColumnHeaders createHeaders(const Translations &texts);

private:
    QList<QPair<QString, int>> m_items;
};

} // namespace tovrik
