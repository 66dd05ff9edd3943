/*
 * Builds the view of a bundled animation, registering the compiled-in resources first so that its
 * path can be resolved. Without a parent, the view belongs to the caller.
 */
#include "tovrik/presentation/assets/animation_gen_image.h"

#include "tovrik/presentation/assets/asset_resources.h"

namespace tovrik {

tovrik_ui::CVectorAnimation *AnimationGenImage::animation(int height, std::optional<int> width,
                                                          QList<tovrik_ui::CVectorAnimationColor> delegates,
                                                          QWidget *parent) const
{
    ensureAssetResources();
    return new tovrik_ui::CVectorAnimation(path(), height, width, std::move(delegates), parent);
}

} // namespace tovrik
