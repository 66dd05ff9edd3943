/*
 * Plays a Lottie animation by turning clock time into a frame number and painting that frame from
 * a cached image. The constructor loads the file and applies the colours; showEvent() connects to
 * the clock and hideEvent() disconnects, so a hidden widget does no work. In between, onTick()
 * picks the frame and asks for a repaint when it changes, and paintEvent() calls renderFrame() if
 * the cache does not match.
 */
#include "tovrik_ui/components/core/c_vector_animation.h"

#include "tovrik_ui/animation/animation_clock.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

#include <cmath>

namespace tovrik_ui {

// Defined here so that the header does not need rlottie. If loading fails, the animation stays
// null and the other fields keep these defaults, which the accessors then return.
struct CVectorAnimation::Player {
    std::unique_ptr<rlottie::Animation> animation;
    QSize size;
    double frameRate = 30;
    int frames = 0;
};

namespace {

rlottie::Color toLottie(const QColor &color)
{
    return rlottie::Color(float(color.redF()), float(color.greenF()), float(color.blueF()));
}

} // namespace

CVectorAnimation::CVectorAnimation(const QString &path, int height, std::optional<int> width,
                                   QList<CVectorAnimationColor> colors, QWidget *parent)
    : KitWidget(parent), m_player(std::make_unique<Player>()), m_path(path), m_height(height), m_width(width)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Not cached by rlottie: each view keeps its own colours.
        m_player->animation = rlottie::Animation::loadFromData(file.readAll().toStdString(), path.toStdString(), "", false);
    }
    if (m_player->animation) {
        size_t w = 0;
        size_t h = 0;
        m_player->animation->size(w, h);
        m_player->size = QSize(int(w), int(h));
        // A rate of zero would hold onTick() at frame 0, so a rate that is not positive is
        // replaced by 30.
        m_player->frameRate = m_player->animation->frameRate() > 0 ? m_player->animation->frameRate() : 30;
        m_player->frames = int(m_player->animation->totalFrame());
        for (const CVectorAnimationColor &c : colors) {
            const std::string keyPath = c.keyPath.toStdString();
            m_player->animation->setValue<rlottie::Property::FillColor>(keyPath, toLottie(c.color));
            m_player->animation->setValue<rlottie::Property::StrokeColor>(keyPath, toLottie(c.color));
            // rlottie takes opacity from 0 to 100, so an alpha of 51 out of 255 becomes 20. An
            // opaque colour leaves the file's own opacity in force.
            if (c.color.alpha() < 255) {
                m_player->animation->setValue<rlottie::Property::FillOpacity>(keyPath, float(c.color.alphaF() * 100));
                m_player->animation->setValue<rlottie::Property::StrokeOpacity>(keyPath, float(c.color.alphaF() * 100));
            }
        }
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(height);
    if (width)
        setFixedWidth(*width);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Must stand after the definition of Player, because unique_ptr can only delete a complete type.
CVectorAnimation::~CVectorAnimation() = default;

bool CVectorAnimation::isLoaded() const
{
    return m_player->animation != nullptr;
}

int CVectorAnimation::totalFrames() const
{
    return m_player->frames;
}

double CVectorAnimation::frameRate() const
{
    return m_player->frameRate;
}

QSize CVectorAnimation::sizeHint() const
{
    if (m_width)
        return {*m_width, m_height};
    const QSize natural = m_player->size;
    // Without a usable natural size the hint is a square. Otherwise the width follows the aspect
    // ratio: a 200 × 100 animation at height 50 asks for a width of 100.
    if (natural.isEmpty())
        return {m_height, m_height};
    return {int(std::lround(double(m_height) * natural.width() / natural.height())), m_height};
}

QImage CVectorAnimation::renderFrame(int frame, QSize size) const
{
    if (!m_player->animation || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // rlottie writes straight into the image's memory as premultiplied ARGB, so the image's format
    // and bytes per line have to match what the surface is told.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(size.width()), size_t(size.height()),
                             size_t(image.bytesPerLine()));
    // Frames out of range are clamped: of 60 frames, 75 renders 59 and -1 renders 0. The qMax()
    // keeps the upper bound at 0 when there are no frames.
    m_player->animation->renderSync(size_t(qBound(0, frame, qMax(0, m_player->frames - 1))), surface, true);
    return image;
}

void CVectorAnimation::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // A still picture needs no clock, and stopping here also keeps the modulo in onTick() from
    // dividing by zero. The test of m_tick prevents a second connection while one is active.
    if (!m_player->animation || m_player->frames <= 1 || m_tick)
        return;
    AnimationClock *clock = AnimationClock::current();
    // Taken anew at each connection, so playback starts over from the first frame after the widget
    // was hidden.
    m_startedAt = clock->now();
    m_tick = connect(clock, &AnimationClock::tick, this, &CVectorAnimation::onTick);
}

void CVectorAnimation::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    disconnect(m_tick);
    // showEvent() checks this handle, so it must be empty for the next show to connect again.
    m_tick = {};
}

void CVectorAnimation::onTick(qint64 now)
{
    const qint64 elapsed = qMax<qint64>(0, now - m_startedAt);
    // Clock time counts in milliseconds: 2500 at 30 frames per second is frame 75, and in a loop
    // of 60 frames that shows frame 15.
    const int frame = int(qint64(double(elapsed) * m_player->frameRate / 1000.0) % m_player->frames);
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void CVectorAnimation::paintEvent(QPaintEvent *)
{
    if (!m_player->animation)
        return;
    // Fitted inside the widget with its aspect ratio, centred.
    const QSize natural = m_player->size.isEmpty() ? size() : m_player->size;
    const QSize fitted = natural.scaled(size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(fitted) * ratio).toSize();
    // Frame and pixel size together decide whether the image can be reused. m_cachedFrame starts
    // at -1, which no real frame equals, so the first paint renders.
    if (m_cachedFrame != m_frame || m_cache.size() != pixels) {
        m_cache = renderFrame(m_frame, pixels);
        m_cache.setDevicePixelRatio(ratio);
        m_cachedFrame = m_frame;
    }
    QPainter painter(this);
    painter.drawImage(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), m_cache);
}

} // namespace tovrik_ui
