#include "tovrik/presentation/startup/first_frame_warm_up.h"

#include "tovrik_ui/theme/font_loader.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QFontMetricsF>
#include <QRawFont>

namespace tovrik {

void warmUpFirstFrame()
{
    tovrik_ui::FontLoader::ensureLoaded();
    using Styles = tovrik_ui::AppTextStyles;
    for (const tovrik_ui::TextStyle &style : {Styles::regular14(), Styles::regular16(), Styles::regular20(), Styles::bold14(),
                                              Styles::bold16(), Styles::bold20(), Styles::black24()}) {
        // Measuring a word loads the face's engine and its shaper, as the first text set in it would.
        style.metrics().horizontalAdvance(QStringLiteral("Ordova"));
    }
    // The icons of the first screens (navigation, app bar, the items list): their families, and
    // the font engines their first glyphs are looked up in.
    for (const tovrik_ui::CIconStyle style : {tovrik_ui::CIconStyle::regular, tovrik_ui::CIconStyle::bold}) {
        tovrik_ui::FontLoader::ensureIconFamilyLoaded(tovrik_ui::IconPainter::family(style));
        QRawFont::fromFont(tovrik_ui::IconPainter::font(style, 24));
    }
}

} // namespace tovrik
