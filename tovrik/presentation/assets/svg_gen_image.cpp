/*
 * Registers the compiled-in pictures before making a view whose path points into them.
 */
#include "tovrik/presentation/assets/svg_gen_image.h"

#include "tovrik/presentation/assets/asset_resources.h"

namespace tovrik {

tovrik_ui::CSvgPicture *SvgGenImage::svg(QWidget *parent) const
{
    ensureAssetResources();
    return new tovrik_ui::CSvgPicture(path(), parent);
}

} // namespace tovrik
