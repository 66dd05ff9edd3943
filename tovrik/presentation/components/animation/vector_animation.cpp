/*
 * Loads an animation from the resources through rlottie, derives the current frame from the time
 * passed on the kit's animation clock and draws it from a cached image. play() connects to the
 * clock, and onTick() moves the frame on and emits frameChanged, on which an owner can repaint.
 * paint() renders again only when the frame, the pixel size or the scheme has changed. If loading
 * fails, m_animation stays null and both play() and paint() do nothing.
 */
#include "tovrik/presentation/components/animation/vector_animation.h"

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

VectorAnimation::VectorAnimation(Config config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    QFile file(QStringLiteral(":/animations/") + m_config.asset);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The key keeps rlottie's model cache per asset.
    m_animation = rlottie::Animation::loadFromData(file.readAll().toStdString(), m_config.asset.toStdString());
    if (!m_animation)
        return;
    size_t width = 1, height = 1;
    m_animation->size(width, height);
    m_natural = QSize(static_cast<int>(std::max<size_t>(1, width)), static_cast<int>(std::max<size_t>(1, height)));
    // At least 1, because onTick() takes a remainder by this count.
    m_frames = std::max(1, static_cast<int>(m_animation->totalFrame()));
    // play() divides by the rate, so a rate that is not positive becomes 30.
    m_frameRate = m_animation->frameRate() > 0 ? m_animation->frameRate() : 30;
}

VectorAnimation::~VectorAnimation() = default;

void VectorAnimation::play()
{
    // A live m_tick means it already plays; connecting twice would run onTick() twice per tick.
    if (!m_animation || m_frames <= 1 || m_tick)
        return;
    if (!m_config.loop && m_frame == m_frames - 1)
        return;
    AnimationClock *clock = AnimationClock::current();
    // The start is set back by the time the current frame stands for, so playing resumes there:
    // frame 15 at 30 a second puts it 500 ms in the past.
    m_startedAt = clock->now() - static_cast<qint64>(std::lround(m_frame * 1000.0 / m_frameRate));
    m_tick = connect(clock, &AnimationClock::tick, this, &VectorAnimation::onTick);
}

void VectorAnimation::pause()
{
    disconnect(m_tick);
    // The emptied handle lets play() connect again.
    m_tick = {};
}

void VectorAnimation::onTick(qint64 now)
{
    // With 30 frames at 30 a second, 1250 ms gives 37.5, floored to 37: a looping animation shows
    // frame 7, a non-looping one stays on 29.
    const int elapsed = std::max(0, static_cast<int>(std::floor((now - m_startedAt) * m_frameRate / 1000.0)));
    const int frame = m_config.loop ? elapsed % m_frames : std::min(elapsed, m_frames - 1);
    if (!m_config.loop && frame == m_frames - 1)
        pause();
    // Several ticks can fall within one frame, and only a change is signalled.
    if (frame != m_frame) {
        m_frame = frame;
        emit frameChanged(frame);
    }
}

void VectorAnimation::applyColors(const CustomColorScheme &scheme)
{
    m_colorsFrom = &scheme;
    for (const ColorOverride &o : m_config.colors) {
        const QColor c = o.color(scheme);
        const rlottie::Color color(c.redF(), c.greenF(), c.blueF());
        m_animation->setValue<rlottie::Property::FillColor>(o.keyPath, color);
        m_animation->setValue<rlottie::Property::StrokeColor>(o.keyPath, color);
    }
    // The cached image still has the old colours, so the next paint must render even the same
    // frame.
    m_renderedFrame = -1;
}

void VectorAnimation::paint(QPainter &painter, const QRectF &target, const CustomColorScheme &scheme)
{
    if (!m_animation || target.isEmpty())
        return;
    if (m_colorsFrom != &scheme)
        applyColors(scheme);
    // Rendered at the device's pixels of the target, once per frame and size.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A target of 100 by 100 at a pixel ratio of 1.5 gives 150 by 150; the minimum of one pixel
    // keeps a tiny target from making a null image.
    const QSize pixels = (target.size() * dpr).toSize().expandedTo(QSize(1, 1));
    if (m_image.size() != pixels) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_renderedFrame = -1;
    }
    if (m_renderedFrame != m_frame) {
        m_image.fill(Qt::transparent);
        // The surface wraps the image's own memory, so rendering writes straight into m_image with
        // its row stride.
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_image.bits()), static_cast<size_t>(pixels.width()),
                                 static_cast<size_t>(pixels.height()), static_cast<size_t>(m_image.bytesPerLine()));
        m_animation->renderSync(static_cast<size_t>(m_frame), surface);
        m_renderedFrame = m_frame;
    }
    painter.drawImage(target, m_image);
}

} // namespace tovrik
