#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <QList>

namespace tovrik {

// Pages side by side, one page shown, swiped horizontally (a drag past a fifth of the width, or a
// quick flick, moves one page on; the arrow keys too). Page changes animate over 350 ms with an
// ease-in curve. position() is the scroll position in pages (0 shows the first, 1.5 half of the
// second and half of the third).
class OnboardingCarousel : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int pageChangeMs = 350;

    explicit OnboardingCarousel(const QList<QWidget *> &pages, QWidget *parent = nullptr);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The page nearest to the scroll position.
    int currentPage() const;
    qreal position() const { return m_position; }
    QWidget *page(int index) const { return m_pages.value(index); }
    // Moves to `index` (clamped to the pages) with the page-change animation.
    void animateToPage(int index);

signals:
    void positionChanged(qreal position);
    void currentPageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setPosition(qreal position);
    void placePages();

    QList<QWidget *> m_pages;
    qreal m_position = 0;
    int m_currentPage = 0;
    tovrik_ui::TimedAnimation m_animation;
    qreal m_from = 0, m_to = 0;

    bool m_dragging = false;
    qreal m_dragStartX = 0, m_dragStartPosition = 0, m_lastX = 0, m_velocity = 0;
    qint64 m_lastTime = 0;
};

} // namespace tovrik
