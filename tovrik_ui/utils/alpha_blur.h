#pragma once

#include <QtGlobal>

class QImage;

namespace tovrik_ui {

// Blurs an 8-bit alpha picture in place as the kit's shadows are blurred: three box blurs, each
// across then down, that approximate a Gaussian of `sigma` pixels (nothing comes in from beyond
// the edges).
void blurAlpha(QImage &image, qreal sigma);

} // namespace tovrik_ui
