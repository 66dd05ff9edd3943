/*
 * Shows the print list as an expandable card with the number of entries in its title and a tile
 * per item in its body. The build watches two things: the number of entries in the print state,
 * and the loaded items, which decide between tiles and a spinner. The expanded flag is read
 * through isExpanded at each build, so a rebuilt card opens as it was left only if the caller
 * stores the value it is handed.
 */
#include "tovrik/presentation/printing/sections/printing_selected_items_card.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/dialogs/sheets/utils/selection_item_to_bottom_sheet_item.h"
#include "tovrik/presentation/extensions/item_with_labels_extensions.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/print_list_items.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The rows need the colours and texts of the theme found from `view`. Without a theme, or without
// Translations in it, the column stays empty.
QWidget *itemTiles(const QList<ItemWithLabels> &items, QWidget *view)
{
    QList<QWidget *> tiles;
    const AppTheme *theme = AppTheme::find(view);
    const Translations *t = theme ? theme->texts().as<Translations>() : nullptr;
    if (theme && t) {
        const QLocale locale(theme->texts().languageCode());
        for (const ItemWithLabels &item : items) {
            const CBottomSheetSelectItem row =
                toBottomSheetItem(ItemWithLabelsExtensions::toSelectionSheetItem(item, theme->scheme(), *t, locale), {});
            // These tiles only display an item: the tap does nothing and none is marked as
            // selected.
            auto *tile = new CIconTile(row.title, row.icon, row.iconBackgroundColor,
                                       {.subtitle = row.subtitle.value_or(UiText()),
                                        .activeIconBackgroundColor = row.activeIconBackgroundColor,
                                        .selected = false,
                                        .onTap = [] {},
                                        .surfaceType = CSurfaceType::elevated2,
                                        .mode = CIconTileMode::selectable});
            tile->setObjectName(QStringLiteral("selectedItemTile"));
            tiles.append(tile);
        }
    }
    return Column(tiles).spacing(8).widget();
}

} // namespace

PrintingSelectedItemsCard::PrintingSelectedItemsCard(std::function<bool()> isExpanded, std::function<void(bool)> onExpandedChanged, QWidget *parent)
    : ConsumerView(
          [isExpanded, onExpandedChanged](ViewRef &ref) -> QWidget * {
              // The title needs only the size, so just that is selected from the print state.
              const int entries = ref.watch(printingFormatStateProvider.select(
                  [](const PrintingFormatState &s) { return int(s.itemsToPrintWithCount.size()); }));
              const PrintListItems items = watchPrintListItems(ref);
              // An error gives the spinner even if a value is still at hand. A reload that carries
              // a value without an error keeps the tiles.
              QWidget *body = items.hasValue() && !items.hasError() ? itemTiles(items.requireValue(), ref.view())
                                                                    : PrintingSectionParts::spinnerBox(64);
              // The card answers its own header tap once the page has the new flag.
              auto cardRef = std::make_shared<QPointer<CCard>>();
              // The callback is among the options that construct the card, so it reaches the card
              // through cardRef, which is filled once the card exists.
              auto *card = new CCard({.isExpanded = isExpanded(),
                                      .onExpandedChanged =
                                          [cardRef, onExpandedChanged](bool expanded) {
                                              onExpandedChanged(expanded);
                                              // The caller has been told first. If that call
                                              // destroyed the card, the pointer is null and this
                                              // step is skipped.
                                              if (*cardRef)
                                                  (*cardRef)->setExpanded(expanded);
                                          },
                                      .title = localised([entries](const Translations &t) {
                                          return t.selectedItems() + QStringLiteral(" (%1)").arg(entries);
                                      }),
                                      .expandedChild = body,
                                      .surfaceType = CSurfaceType::elevated});
              card->setObjectName(QStringLiteral("printingSelectedItems"));
              *cardRef = card;
              return card;
          },
          parent)
{
}

} // namespace tovrik
