#pragma once

#include <QtGlobal>

class QImage;

namespace tovrik_ui {

// Blurs an 8-bit alpha picture in place as the kit's shadows are blurred: three box blurs, each
// across then down, that approximate a Gaussian of `sigma` pixels (nothing comes in from beyond
// the edges).
void blurAlpha(QImage &image, qreal sigma);

// How many pixels away a pixel still counts in `blurAlpha`'s result (the three passes' half widths):
// pixels of the picture whose surroundings within this reach are alike come out alike.
int blurAlphaReach(qreal sigma);

} // namespace tovrik_ui
