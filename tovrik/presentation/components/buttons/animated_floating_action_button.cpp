/*
 * Draws a round button from an animated face that springs into place and answers taps and long
 * presses. The first show schedules the pop-in; when its delay ends, m_visible turns on, m_pop
 * starts and followFace connects faceTick to the clock. The ticks choose m_faceFrame, and
 * paintEvent draws that frame at popScale. The press handlers share m_longPressed with the tap
 * callback set in the constructor, so that a long press does not also count as a tap.
 */
#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"

#include "tovrik/presentation/assets/assets.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/core/c_vector_animation.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Overshoots and settles like a released spring (period 0.4 of the run).
qreal elasticOut(qreal t)
{
    if (t <= 0)
        return 0;
    // At t = 1 the formula still gives about 1.001, so the end is pinned to exactly 1.
    if (t >= 1)
        return 1;
    constexpr qreal period = 0.4;
    // The sine starts at -1, so the curve leaves 0 without a jump, and the power of two damps it
    // towards 1. At t = 0.2 the sine is 1 and the result is 0.25 + 1 = 1.25; at t = 0.4 it is -1,
    // giving 0.9375.
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * (2 * M_PI) / period) + 1;
}

} // namespace

AnimatedFloatingActionButton::AnimatedFloatingActionButton(std::function<void()> onTap, std::function<void()> onLongPress, QWidget *parent)
    : TappableWidget(parent),
      m_onTapAction(std::move(onTap)),
      m_onLongPress(std::move(onLongPress)),
      m_pop(popInMs, elasticOut, this),
      m_face(Assets::lottie::plusBlue2.animation(size, size,
                                                 {{QStringLiteral("jia.**"), scheme().onPrimary},
                                                  {QStringLiteral("o11.**"), scheme().primary},
                                                  {QStringLiteral("o12.**"), scheme().primary},
                                                  {QStringLiteral("o13.**"), scheme().primary},
                                                  {QStringLiteral("oo.**"), scheme().primary}},
                                                 this))
{
    setFixedSize(size, size);
    setPressEffect(true);
    // A long press has run its own action: the release that ends it taps nothing.
    setOnTap([this] {
        if (std::exchange(m_longPressed, false))
            return;
        if (m_onTapAction)
            m_onTapAction();
    });
    m_face->hide();
    connect(&m_pop, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

AnimatedFloatingActionButton::~AnimatedFloatingActionButton()
{
    if (m_longPressTimer)
        m_longPressTimer->cancel();
}

qreal AnimatedFloatingActionButton::popScale() const
{
    return m_visible ? m_pop.value() : 0.0;
}

void AnimatedFloatingActionButton::showEvent(QShowEvent *event)
{
    TappableWidget::showEvent(event);
    // A later show, during the delay or after it, schedules nothing more and just lets the face
    // resume if it was cut short.
    if (std::exchange(m_scheduled, true)) {
        followFace();
        return;
    }
    // Only once per button: a new button pops in anew. The context ends the timer with the button.
    AnimationClock::current()->singleShot(popInDelayMs, this, [this] {
        m_visible = true;
        m_pop.start();
        followFace();
        update();
    });
}

void AnimatedFloatingActionButton::hideEvent(QHideEvent *event)
{
    TappableWidget::hideEvent(event);
    followFace();
}

void AnimatedFloatingActionButton::followFace()
{
    const bool run = m_visible && !m_facePlayed && isVisible();
    // m_faceTick doubles as the running flag: a repeated call in the same state changes nothing,
    // so the saved play time is not overwritten.
    if (run == bool(m_faceTick))
        return;
    AnimationClock *clock = AnimationClock::current();
    if (run) {
        // Backdates the start by the time already played: after 400 ms of play, resuming at clock
        // 9000 sets 8600, so the frames go on from where they stopped.
        m_faceStartedAt = clock->now() - m_facePlayedMs;
        m_faceTick = connect(clock, &AnimationClock::tick, this, &AnimatedFloatingActionButton::faceTick);
    } else {
        m_facePlayedMs = std::max<qint64>(0, clock->now() - m_faceStartedAt);
        disconnect(m_faceTick);
        m_faceTick = {};
    }
}

void AnimatedFloatingActionButton::mousePressEvent(QMouseEvent *event)
{
    m_longPressed = false;
    if (event->button() == Qt::LeftButton && m_onLongPress) {
        if (m_longPressTimer)
            m_longPressTimer->cancel();
        m_longPressTimer = AnimationClock::current()->singleShot(longPressMs, this, [this] {
            m_longPressed = true;
            m_onLongPress();
        });
    }
    TappableWidget::mousePressEvent(event);
}

void AnimatedFloatingActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The timer is stopped before the base class handles the release, and m_longPressed is cleared
    // after it, so a tap raised there can still see the flag.
    if (m_longPressTimer) {
        m_longPressTimer->cancel();
        m_longPressTimer.reset();
    }
    TappableWidget::mouseReleaseEvent(event);
    m_longPressed = false;
}

void AnimatedFloatingActionButton::faceTick(qint64 now)
{
    // One play; the loop ends where it began, so the face rests on its first frame.
    const int frames = std::max(1, m_face->totalFrames());
    const qint64 frame = qint64(double(std::max<qint64>(0, now - m_faceStartedAt)) * m_face->frameRate() / 1000.0);
    // With 60 frames at 30 a second, 500 ms gives frame 15 and 1967 ms gives frame 59, the last,
    // which is shown as 0 and ends the play.
    const int shown = frame >= frames - 1 ? 0 : int(frame);
    if (shown != m_faceFrame) {
        m_faceFrame = shown;
        update();
    }
    if (frame >= frames - 1) {
        m_facePlayed = true;
        followFace();
    }
}

QPainterPath AnimatedFloatingActionButton::inkShape() const
{
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    return circle;
}

QString AnimatedFloatingActionButton::accessibleText() const
{
    return textOf(localised(&Translations::createItem));
}

void AnimatedFloatingActionButton::paintEvent(QPaintEvent *)
{
    const qreal scale = popScale();
    if (scale <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    // Scales about the middle, not the top left corner: at 0.5 the corner (0, 0) lands on (25,
    // 25).
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    applyMotion(painter);
    painter.setClipPath(inkShape());
    const QSize pixels = (QSizeF(size, size) * devicePixelRatioF()).toSize();
    // The face is rendered anew only when its frame or the pixel size changes, so repaints for the
    // pop-in can reuse the image. At a pixel ratio of 1.5 it is 150 by 150.
    if (m_faceImageFrame != m_faceFrame || m_faceImage.size() != pixels) {
        m_faceImage = m_face->renderFrame(m_faceFrame, pixels);
        m_faceImageFrame = m_faceFrame;
    }
    painter.drawImage(QRectF(rect()), m_faceImage);
    paintInk(painter);
}

} // namespace tovrik
