/*
 * Draws the current animation frame as a single-colour silhouette, rendered at device pixels and
 * cached until the frame number, tint colour or pixel size changes.
 */
#include "tovrik/presentation/components/tinted_animation.h"

#include "tovrik/presentation/assets/animation_gen_image.h"
#include "tovrik/presentation/assets/asset_resources.h"

#include <QPainter>

namespace tovrik {

// The comma expression makes ensureAssetResources() run before the base class receives the asset
// path.
TintedAnimation::TintedAnimation(const AnimationGenImage &asset, int height, Tint tint, QWidget *parent)
    : CVectorAnimation((ensureAssetResources(), asset.path()), height, std::nullopt, {}, parent), m_tint(std::move(tint))
{
}

void TintedAnimation::paintEvent(QPaintEvent *)
{
    const QColor color = m_tint(scheme());
    const qreal ratio = devicePixelRatioF();
    // A 100 x 40 widget at ratio 1.5 needs a 150 x 60 image.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_frame != currentFrame() || m_color != color || m_image.size() != pixels) {
        m_image = renderFrame(currentFrame(), pixels);
        if (!m_image.isNull()) {
            QPainter tint(&m_image);
            // SourceIn keeps the alpha of the rendered frame and replaces its colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(m_image.rect(), color);
        }
        m_image.setDevicePixelRatio(ratio);
        m_frame = currentFrame();
        m_color = color;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_image);
}

} // namespace tovrik
