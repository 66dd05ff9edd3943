/*
 * Grabs a widget as a pixmap and paints it back through an antialiased rounded mask, scaled by an
 * opacity. The static apply() is the way in for callers: it reuses the effect already on the
 * widget or installs one, then passes the values to set(), which asks for a repaint that ends in
 * draw(). The widget owns its effect, so the helpers look it up there and keep no pointer of their
 * own.
 */
#include "tovrik_ui/modal_sheet/rounded_fade_effect.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace tovrik_ui {

namespace {
bool isSquare(const CornerRadii &r) { return r.topLeft <= 0 && r.topRight <= 0 && r.bottomRight <= 0 && r.bottomLeft <= 0; }
} // namespace

void RoundedFadeEffect::set(CornerRadii radii, qreal opacity)
{
    // Equal values return before update(), so repeated calls during a motion cost no repaint.
    if (radii.topLeft == m_radii.topLeft && radii.topRight == m_radii.topRight && radii.bottomRight == m_radii.bottomRight
        && radii.bottomLeft == m_radii.bottomLeft && opacity == m_opacity)
        return;
    m_radii = radii;
    m_opacity = opacity;
    update();
}

void RoundedFadeEffect::apply(QWidget *widget, CornerRadii radii, qreal opacity)
{
    if (!widget)
        return;
    if (isSquare(radii) && opacity >= 1) {
        remove(widget);
        return;
    }
    auto *effect = qobject_cast<RoundedFadeEffect *>(widget->graphicsEffect());
    // An effect of another class counts as absent: setGraphicsEffect() deletes it and puts this
    // one in its place, whereas remove() leaves such an effect alone.
    if (!effect) {
        effect = new RoundedFadeEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->set(radii, opacity);
}

void RoundedFadeEffect::remove(QWidget *widget)
{
    if (widget && qobject_cast<RoundedFadeEffect *>(widget->graphicsEffect()))
        widget->setGraphicsEffect(nullptr); // deletes it
}

void RoundedFadeEffect::draw(QPainter *painter)
{
    // A widget of no size has nothing to show, and grabbing it makes Qt warn.
    if (m_opacity <= 0 || sourceBoundingRect(Qt::LogicalCoordinates).isEmpty())
        return;
    QPoint origin;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    painter->save();
    // Multiplied rather than set, so 0.5 under a painter already at 0.5 draws at 0.25.
    painter->setOpacity(painter->opacity() * m_opacity);
    if (isSquare(m_radii)) {
        painter->drawPixmap(origin, source);
        painter->restore();
        return;
    }
    const auto image = [&source] {
        // The size is in device pixels: a 100 by 40 widget at ratio 2 gives 200 by 80, while the
        // drawing below stays in logical units.
        QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(source.devicePixelRatio());
        image.fill(Qt::transparent);
        return image;
    };
    // The rounded outline as a mask (its edge antialiased), then only what lies inside it kept.
    QImage mask = image();
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.fillPath(BoxPainter::roundedPath(QRectF(QPointF(0, 0), source.deviceIndependentSize()), m_radii), Qt::black);
    m.end();
    QImage clipped = image();
    QPainter p(&clipped);
    p.drawPixmap(0, 0, source);
    // Scales the pixels by the mask's alpha: 1 inside keeps them, 0 outside clears them, and the
    // values between smooth the edge.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    p.end();
    painter->drawImage(origin, clipped);
    painter->restore();
}

} // namespace tovrik_ui
