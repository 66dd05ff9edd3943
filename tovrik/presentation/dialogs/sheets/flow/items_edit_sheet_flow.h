#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/flow/sheet_flow_i.h"

#include <QStringList>

class QWidget;

namespace tovrik {

// From an items selection to the page for what was chosen: one item opens its edit page, several
// the group actions page, none closes the sheet.
class ItemsEditSheetFlow : public SheetFlowI {
public:
    ItemsEditSheetFlow(tovrik_ui::PagedModalSheet *modal, std::function<void()> onClose, const tovrik_ui::CustomColorScheme &colorScheme,
                       bool canBack, ItemsFilter initialFilter, QStringList initialIds);

    // The items selection page (several items allowed), starting from the filter and ids.
    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    ItemsFilter m_initialFilter;
    QStringList m_initialIds;
};

// The confirm steps of the item editing flows, pushing onto the sheet that holds `view`.
namespace ItemEditingFlows {

// None closes the sheet (`close`); one id logs "Single item selected, opening edit sheet" and
// pushes its edit page; several log `severalLine` and push the group actions page, which closes
// the sheet once a label change or a delete-all has finished.
void openChosen(QWidget *view, const QStringList &ids, const std::function<void()> &close, const tovrik_ui::CustomColorScheme &colorScheme,
                const QString &severalLine);

// The multi-item editing: none closes the sheet; one id or more push the group actions page,
// which returns to the page `returnToPageId` once a label change or a delete-all has finished.
void openGroup(QWidget *view, const QStringList &ids, const std::function<void()> &close, const tovrik_ui::CustomColorScheme &colorScheme,
               const QString &returnToPageId);

} // namespace ItemEditingFlows

} // namespace tovrik
