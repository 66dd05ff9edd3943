#include "tovrik_ui/theme/text_style.h"

#include "tovrik_ui/theme/font_loader.h"

namespace tovrik_ui {

QFont TextStyle::font() const
{
    FontLoader::ensureLoaded();
    QFont f(family);
    f.setPixelSize(qRound(size));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace tovrik_ui
