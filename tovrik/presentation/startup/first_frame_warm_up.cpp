#include "tovrik/presentation/startup/first_frame_warm_up.h"

#include "tovrik_ui/theme/font_loader.h"
#include "tovrik_ui/theme/text_styles.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QThread>

namespace tovrik {

namespace {

constexpr tovrik_ui::CIconStyle kFirstIconStyles[] = {tovrik_ui::CIconStyle::regular, tovrik_ui::CIconStyle::bold};

void registerFonts()
{
    tovrik_ui::FontLoader::ensureLoaded();
    for (const tovrik_ui::CIconStyle style : kFirstIconStyles)
        tovrik_ui::FontLoader::ensureIconFamilyLoaded(tovrik_ui::IconPainter::family(style));
}

} // namespace

FirstFrameWarmUp::FirstFrameWarmUp() = default;

FirstFrameWarmUp::~FirstFrameWarmUp()
{
    if (m_worker)
        m_worker->wait();
}

void FirstFrameWarmUp::start()
{
    if (m_worker)
        return;
    m_worker.reset(QThread::create(registerFonts));
    m_worker->start();
}

void FirstFrameWarmUp::finish()
{
    if (m_worker)
        m_worker->wait();
    registerFonts();
    using Styles = tovrik_ui::AppTextStyles;
    for (const tovrik_ui::TextStyle &style : {Styles::regular14(), Styles::regular16(), Styles::regular20(), Styles::bold14(),
                                              Styles::bold16(), Styles::bold20(), Styles::black24()}) {
        // Measuring a word loads the face's engine and its shaper, as the first text set in it would.
        style.metrics().horizontalAdvance(QStringLiteral("Ordova"));
    }
    // The font engines the first icons' glyphs are looked up in.
    for (const tovrik_ui::CIconStyle style : kFirstIconStyles)
        QRawFont::fromFont(tovrik_ui::IconPainter::font(style, 24));
}

} // namespace tovrik
