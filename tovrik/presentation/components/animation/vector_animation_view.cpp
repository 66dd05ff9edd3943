/*
 * Shows a VectorAnimation at a fixed size and ties its playing to visibility: showing the widget
 * starts it, hiding pauses it on the current frame, and each frame change asks for a repaint.
 */
#include "tovrik/presentation/components/animation/vector_animation_view.h"

#include <QPainter>

#include <cmath>

namespace tovrik {

VectorAnimationView::VectorAnimationView(VectorAnimation::Config config, int height, QWidget *parent)
    : KitWidget(parent), m_animation(new VectorAnimation(std::move(config), this))
{
    const QSize natural = m_animation->naturalSize();
    // A drawing of 200 by 100 at height 50 becomes 100 wide. The natural size is at least 1 by 1,
    // even when loading failed, so the division holds.
    m_size = QSize(static_cast<int>(std::lround(double(height) * natural.width() / natural.height())), height);
    setFixedSize(m_size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_animation, &VectorAnimation::frameChanged, this, qOverload<>(&QWidget::update));
}

void VectorAnimationView::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    m_animation->play();
}

void VectorAnimationView::hideEvent(QHideEvent *event)
{
    m_animation->pause();
    KitWidget::hideEvent(event);
}

void VectorAnimationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_animation->paint(painter, QRectF(rect()), scheme());
}

} // namespace tovrik
