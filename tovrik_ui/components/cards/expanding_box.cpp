/*
 * Animates the height of a box between zero and its child's full height. setOpen() records where
 * the movement starts, each animation tick calls updateGeometry(), and the parent layout can then
 * ask heightForWidth(), which scales the full height by openness(). A resize places the child
 * again at its full height, so a partly open box clips the child instead of squeezing it.
 */
#include "tovrik_ui/components/cards/expanding_box.h"

#include "tovrik_ui/animation/curves.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

ExpandingBox::ExpandingBox(QWidget *child, bool open, int topGap, QWidget *parent)
    : QWidget(parent), m_child(child), m_open(open), m_topGap(topGap), m_animation(durationMs, curves::easeOutCubic)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_animation.finish();
    if (m_child) {
        m_child->setParent(this);
        m_child->setVisible(m_open);
    }
    connect(&m_animation, &TimedAnimation::valueChanged, this, [this] { updateGeometry(); });
    connect(&m_animation, &TimedAnimation::finished, this, [this] {
        if (m_child && !m_open)
            m_child->hide(); // nothing closed takes the focus
    });
}

void ExpandingBox::setOpen(bool open)
{
    if (open == m_open)
        return;
    // Read before m_open flips, because openness() aims at the current target. A closing box
    // caught at 0.6 thus reopens from 0.6 towards 1 without a jump.
    m_from = openness();
    m_open = open;
    if (m_child && open)
        m_child->show();
    m_animation.start();
    updateGeometry();
}

qreal ExpandingBox::openness() const
{
    const qreal to = m_open ? 1 : 0;
    return m_from + (to - m_from) * m_animation.value();
}

int ExpandingBox::fullHeight(int width) const
{
    if (!m_child)
        return 0;
    // As a layout would size it: its hint, kept within its own minimum and maximum.
    const int hint = m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
    const int h = std::clamp(hint, m_child->minimumHeight(), m_child->maximumHeight());
    return m_topGap + std::max(0, h);
}

// Half open, a 100-pixel child with an 8-pixel gap gives 54.
int ExpandingBox::heightForWidth(int width) const { return int(std::lround(openness() * fullHeight(width))); }

QSize ExpandingBox::sizeHint() const
{
    const int w = m_child ? m_child->sizeHint().width() : 0;
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

bool ExpandingBox::event(QEvent *event)
{
    // The child's new hint may leave the box's own size unchanged, and then no resizeEvent()
    // follows, so the child is placed here as well.
    if (event->type() == QEvent::LayoutRequest) { // the child asks for another height
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

void ExpandingBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void ExpandingBox::placeChild()
{
    if (m_child)
        m_child->setGeometry(0, m_topGap, width(), fullHeight(width()) - m_topGap);
}

} // namespace tovrik_ui
