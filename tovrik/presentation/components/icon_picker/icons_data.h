#pragma once

#include "tovrik/presentation/components/pickers/selection_icon_category.h"

#include <QList>

namespace tovrik {

// The icon catalogue a label's icon is chosen from: 26 named categories of 265 regular-style
// glyphs (248 distinct: some stand in two categories), titled in the tree's language. The first
// icon of each category also stands for it on the picker's rail.
QList<SelectionIconCategory> iconsData();

} // namespace tovrik
