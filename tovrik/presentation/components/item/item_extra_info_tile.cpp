/*
 * Lays out a size 16 information glyph and the caller's content in one row, 8 apart. The glyph is
 * aligned to the top so that it stays beside the first line of tall content, while the content
 * grows into the remaining width.
 */
#include "tovrik/presentation/components/item/item_extra_info_tile.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

ItemExtraInfoTile::ItemExtraInfoTile(QWidget *content, QWidget *parent) : QWidget(parent)
{
    using namespace tovrik_ui;
    Row{aligned(new IconGlyph(screen_icons::info, 16, [](const CustomColorScheme &s) { return s.textSecondary; }), Qt::AlignTop), grow(content)}
        .spacing(8)
        .attachTo(this);
}

} // namespace tovrik
