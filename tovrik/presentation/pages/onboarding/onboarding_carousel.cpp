/*
 * Lays the pages out in a row around a fractional scroll position and moves that position by drag,
 * arrow key or animation. Each of these ends in setPosition(), which clamps the position, places
 * the pages and emits the signals, so the position must not be changed elsewhere. A drag stops the
 * running animation when it begins and starts a new one on release.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_carousel.h"

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/animation/cubic_curve.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace tovrik {

namespace {

// The standard ease-in curve.
constexpr tovrik_ui::CubicCurve easeIn(0.42, 0, 1, 1);
// A drag past this share of the width turns the page on release.
constexpr qreal turnShare = 0.2;
// A release faster than this (pixels per second) turns the page whatever the distance.
constexpr qreal flickVelocity = 500;

} // namespace

OnboardingCarousel::OnboardingCarousel(const QList<QWidget *> &pages, QWidget *parent)
    : KitWidget(parent), m_pages(pages), m_animation(pageChangeMs, easeIn)
{
    // Without a focus policy the arrow keys would not reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    for (QWidget *page : m_pages)
        page->setParent(this);
    // The animation's value is the share of the way covered: from page 1 to page 2, a value of
    // 0.25 gives position 1.25.
    connect(&m_animation, &tovrik_ui::TimedAnimation::valueChanged, this,
            [this](qreal v) { setPosition(m_from + (m_to - m_from) * v); });
}

int OnboardingCarousel::currentPage() const
{
    return m_currentPage;
}

void OnboardingCarousel::animateToPage(int index)
{
    // With three pages, index 5 becomes 2 and -1 becomes 0, so callers may ask for a page past
    // either end. The inner max keeps the upper bound at 0 when there are no pages.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_from = m_position;
    m_to = index;
    // One is added to both sides because qFuzzyCompare does not work against zero, which is the
    // position of the first page. When already there, the position is set exactly and no animation
    // runs.
    if (qFuzzyCompare(m_from + 1, m_to + 1)) {
        m_animation.stop();
        setPosition(m_to);
        return;
    }
    m_animation.start();
}

void OnboardingCarousel::setPosition(qreal position)
{
    m_position = std::clamp(position, qreal(0), qreal(std::max(0, pageCount() - 1)));
    placePages();
    emit positionChanged(m_position);
    // The current page changes half way between two pages: 1.49 still counts as page 1, and 1.5
    // rounds up to page 2.
    const int current = static_cast<int>(std::lround(m_position));
    if (current != m_currentPage) {
        m_currentPage = current;
        emit currentPageChanged(current);
    }
}

void OnboardingCarousel::placePages()
{
    const int w = width();
    for (int i = 0; i < pageCount(); ++i) {
        // At position 1.5 and a width of 400, page 1 lies at -200 and page 2 at 200, each half in
        // view.
        const int x = static_cast<int>(std::lround((i - m_position) * w));
        m_pages[i]->setGeometry(x, 0, w, height());
        // Pages wholly out of view are not painted.
        m_pages[i]->setVisible(x > -w && x < w);
    }
}

void OnboardingCarousel::resizeEvent(QResizeEvent *)
{
    placePages();
}

void OnboardingCarousel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || width() <= 0)
        return KitWidget::mousePressEvent(event);
    // Stopped first, or the animation would go on moving the pages against the pointer. The drag
    // then starts from wherever the pages are.
    m_animation.stop();
    m_dragging = true;
    m_dragStartX = m_lastX = event->position().x();
    m_dragStartPosition = m_position;
    m_velocity = 0;
    m_lastTime = tovrik_ui::AnimationClock::current()->now();
    event->accept();
}

void OnboardingCarousel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return KitWidget::mouseMoveEvent(event);
    const qreal x = event->position().x();
    const qint64 now = tovrik_ui::AnimationClock::current()->now();
    // Two moves within the same millisecond would divide by zero, so the earlier velocity is kept.
    if (now > m_lastTime)
        m_velocity = (x - m_lastX) * 1000.0 / static_cast<qreal>(now - m_lastTime);
    m_lastX = x;
    m_lastTime = now;
    // Dragging left moves forward: 100 pixels to the left from page 1 on a width of 400 gives
    // 1.25.
    setPosition(m_dragStartPosition - (x - m_dragStartX) / width());
}

void OnboardingCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return KitWidget::mouseReleaseEvent(event);
    m_dragging = false;
    const qreal moved = m_position - m_dragStartPosition;
    // The target is counted from the page where the drag began, so one drag turns at most one page
    // however far it goes.
    const int start = static_cast<int>(std::lround(m_dragStartPosition));
    int target = start;
    // The velocity is in pointer pixels, so a negative one is a flick to the left and turns
    // forward. A move of 0.1 pages at -600 pixels per second turns the page; the same move at -300
    // slides back.
    if (moved > turnShare || m_velocity < -flickVelocity)
        target = start + 1;
    else if (moved < -turnShare || m_velocity > flickVelocity)
        target = start - 1;
    animateToPage(target);
}

void OnboardingCarousel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right: animateToPage(m_currentPage + 1); break;
    case Qt::Key_Left: animateToPage(m_currentPage - 1); break;
    default: KitWidget::keyPressEvent(event);
    }
}

} // namespace tovrik
