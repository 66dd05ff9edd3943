/*
 * Assembles the whole row once, in the constructor, from the options: a COptionTile on top and, if
 * asked for, a divider and a scan count line below it. Optional parts follow from the options that
 * are set, so an absent callback leaves out its menu entry or button. The finished column becomes
 * the child of the surface.
 */
#include "tovrik/presentation/components/item/item_tile.h"

#include "tovrik/presentation/components/item/item_options_menu.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

ItemTile::ItemTile(Options o, QWidget *parent) : CSurface(CSurfaceType::elevated2, nullptr, parent)
{
    COptionTile::Options tile;
    tile.subtitle = o.subtitle;
    if (o.iconType != ItemTileIconType::none) {
        auto *square = new CColoredIconButton(CColoredButtonType::big, QColor(), screen_icons::cube, {}, std::nullopt, false);
        // A pointer to the scheme's member is passed instead of a colour, so the colour is looked
        // up in a scheme and not fixed here.
        square->setBackgroundFromScheme(o.iconType == ItemTileIconType::positive ? &CustomColorScheme::green : &CustomColorScheme::red);
        tile.leading = square;
    }
    QList<CContextMenuItem> entries;
    if (o.onEdit)
        entries.append({localised(&Translations::itemEditButton), o.onEdit, screen_icons::pencilSimple});
    if (o.onRemove)
        entries.append({localised(&Translations::clear), o.onRemove, screen_icons::xCircle});
    // With neither onEdit nor onRemove the tile has no menu, which avoids a button that opens an
    // empty list.
    if (!entries.isEmpty())
        tile.trailing = itemOptionsMenu(entries);
    QList<LayoutItem> rows{new COptionTile(UiText(o.title), std::move(tile))};

    if (o.showScanCount) {
        auto *count = TextSpanView::plain(localised([n = o.scanCount](const Translations &t) { return t.scannedTimes(n); }),
                                          [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); });
        count->setObjectName(QStringLiteral("scanCount"));
        // Remains null without onModifyCount and is still passed to the Row below, which therefore
        // has to accept a null entry. When showScanCount is false, onModifyCount has no effect.
        CSmallOutlinedButton *modify = nullptr;
        if (o.onModifyCount) {
            modify = new CSmallOutlinedButton(localised(&Translations::modifyCount), o.onModifyCount);
            modify->setObjectName(QStringLiteral("modifyCount"));
        }
        rows << new CDivider << Row{grow(count), modify}.margins(16, 12, 16, 12).spacing(6).widget();
    }
    setChild(Column(rows).widget());
}

} // namespace tovrik
