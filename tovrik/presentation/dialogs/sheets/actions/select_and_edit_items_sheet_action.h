#pragma once

#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/models/filter_context_entry.h"

#include <QList>
#include <QStringList>

namespace tovrik {

// The items of a drill-down (a chart, a card, a history entry) to choose from and edit: the items
// selection over the caller's filter with the filter context as its subtitle, then the edit page
// of one chosen item or the group actions page of several. `title` names the drill-down in the
// log only: the page's title stays "Choose items". Another organisation's items
// (`organizationId`) are listed from that organisation; the edit pages write to the current one,
// so choosing them says where they are edited instead.
class SelectAndEditItemsSheetAction : public SheetAction {
public:
    SelectAndEditItemsSheetAction(QWidget *context, QString title, ItemsFilter initialFilter, QStringList initialIds, bool multiSelect,
                                  std::optional<QList<FilterContextEntry>> filterContext = std::nullopt,
                                  std::optional<QString> organizationId = std::nullopt);

    // The selection pushed onto the sheet open around the caller's view, with a back button and
    // `close` as its close; returns at once.
    void push(const std::function<void()> &close) const;

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening select and edit items sheet: ") + m_title; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    tovrik_ui::PagedSheetPage buildSelectionPage(tovrik_ui::PagedModalSheet *modal, const std::function<void()> &close,
                                                 const tovrik_ui::CustomColorScheme &colorScheme, bool canBack,
                                                 foundation::ProviderContainer &container) const;

    QString m_title;
    ItemsFilter m_initialFilter;
    QStringList m_initialIds;
    bool m_multiSelect;
    std::optional<QList<FilterContextEntry>> m_filterContext;
    std::optional<QString> m_organizationId;
};

} // namespace tovrik
