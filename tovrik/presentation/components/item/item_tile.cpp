#include "tovrik/presentation/components/item/item_tile.h"

#include "tovrik/presentation/components/item/item_icons.h"
#include "tovrik/presentation/components/item/item_options_menu.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

ItemTile::ItemTile(Options o, QWidget *parent) : CSurface(CSurfaceType::elevated2, nullptr, parent)
{
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    COptionTile::Options tile;
    tile.subtitle = o.subtitle;
    if (o.iconType != ItemTileIconType::none) {
        const QColor color = o.iconType == ItemTileIconType::positive ? lightColorScheme().green : lightColorScheme().red;
        tile.leading = new CColoredIconButton(CColoredButtonType::big, color, ItemIcons::item, {}, std::nullopt, false);
    }
    QList<CContextMenuItem> entries;
    if (o.onEdit)
        entries.append({localised(&Translations::itemEditButton), o.onEdit, ItemIcons::modified});
    if (o.onRemove)
        entries.append({localised(&Translations::clear), o.onRemove, ItemIcons::clear});
    if (!entries.isEmpty())
        tile.trailing = itemOptionsMenu(entries);
    rows->addWidget(new COptionTile(UiText(o.title), std::move(tile)));

    if (o.showScanCount) {
        rows->addWidget(new CDivider);
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(16, 12, 16, 12);
        auto *count = TextSpanView::plain(localised([n = o.scanCount](const Translations &t) { return t.scannedTimes(n); }),
                                          [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); });
        count->setObjectName(QStringLiteral("scanCount"));
        row->addWidget(count, 1);
        if (o.onModifyCount) {
            auto *modify = new CSmallOutlinedButton(localised(&Translations::modifyCount), o.onModifyCount);
            modify->setObjectName(QStringLiteral("modifyCount"));
            row->addWidget(modify);
        }
        rows->addWidget(line);
    }
    setChild(column);
}

} // namespace tovrik
