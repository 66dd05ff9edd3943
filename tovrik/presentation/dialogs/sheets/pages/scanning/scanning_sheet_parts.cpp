/*
 * Gives the cards of a sheet their way to the sheet they sit in, through weak view pointers that
 * may have expired. Copies of a CardFlag share one state, which outlives the single cards.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/scanning_sheet_parts.h"

#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QLocale>

namespace tovrik {

using namespace tovrik_ui;

void ScanningSheetParts::push(const QPointer<QWidget> &view, const SheetPageI &page)
{
    // The page is captured by reference and callers pass temporaries, so it must be built before
    // this call returns.
    SheetFrame::push(view, [&page](const SheetOpening &opening) { return page.build(opening.container); });
}

void ScanningSheetParts::popPage(const QPointer<QWidget> &view)
{
    if (view)
        if (PagedModalSheet *sheet = PagedModalSheet::of(view))
            sheet->popPage();
}

UiText ScanningSheetParts::itemSubtitle(const ItemWithLabels &item)
{
    // The item is copied in because the text is worked out later, against the translations in
    // force then.
    return localised([item](const Translations &t) {
        return ItemWithLabelsExtensions::subtitle(item, t, QLocale(t.appLocale().languageCode()));
    });
}

std::function<void()> ScanningSheetParts::copiedNotice(QWidget *view)
{
    const QPointer<QWidget> target = view;
    return [target] {
        if (target)
            CFlashBarExtension::showCInfoBar(target, localised(&Translations::copiedToClipboard));
    };
}

void ScanningSheetParts::CardFlag::attach(CCard *card) const { m_state->card = card; }

std::function<void()> ScanningSheetParts::CardFlag::toggle() const
{
    // Captures the state, not the flag object, so it works after the flag has gone. Without a live
    // card the value still flips, and the next card built reads it.
    return [state = m_state] {
        state->expanded = !state->expanded;
        if (state->card)
            state->card->setExpanded(state->expanded);
    };
}

} // namespace tovrik
