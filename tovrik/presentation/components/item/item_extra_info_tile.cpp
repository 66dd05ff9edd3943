#include "tovrik/presentation/components/item/item_extra_info_tile.h"

#include "tovrik/presentation/components/item/item_icons.h"
#include "tovrik_ui/components/tiles/icon_square.h"

#include <QHBoxLayout>

namespace tovrik {

ItemExtraInfoTile::ItemExtraInfoTile(QWidget *content, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new tovrik_ui::IconGlyph(ItemIcons::info, 16, [](const tovrik_ui::CustomColorScheme &s) { return s.textSecondary; }),
                   0, Qt::AlignTop);
    row->addWidget(content, 1);
}

} // namespace tovrik
