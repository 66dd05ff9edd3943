/*
 * Finds which entries of a lazily built list are in view and animates the list to a chosen entry.
 * Both jobs work from the row rectangles the list reports and the view's scroll offset, so a view
 * and list must be attached first; until then queries give nothing and scroll requests are
 * ignored. A scroll request stores its index, alignment and starting offset, which the animation
 * then reads on each step.
 */
#include "tovrik/presentation/components/icon_picker/category_list_controller.h"

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include <QScrollBar>

#include <cmath>

namespace tovrik {

CategoryListController::CategoryListController(QObject *parent) : QObject(parent) {}

void CategoryListController::attach(tovrik_ui::SegmentScrollView *view, tovrik_ui::LazyColumn *list)
{
    m_view = view;
    m_list = list;
}

std::optional<CategoryListController::Range> CategoryListController::visibleRange() const
{
    if (!m_view || !m_list || m_list->count() == 0 || m_view->viewport()->height() <= 0 || m_list->height() <= 0)
        return std::nullopt;
    const int top = m_view->offset();
    const int bottom = top + m_view->viewport()->height();
    // The entries stand in order: find the first reaching below the top and the last starting
    // above the bottom by halving.
    auto firstWhere = [this](auto predicate) {
        // Needs a predicate that is false up to some row and true from there on; gives the count
        // when no row matches.
        int lo = 0;
        int hi = m_list->count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (predicate(m_list->rowRect(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    // With rows at 0, 100 and 250 of heights 100, 150 and 100, top 120 and bottom 300, the first
    // is row 1, as 250 > 120. No row starts at 300 or later, so the end is 3 and the range is 1 to
    // 2.
    const int first = firstWhere([top](const QRect &r) { return r.y() + r.height() > top; });
    const int afterLast = firstWhere([bottom](const QRect &r) { return r.y() >= bottom; });
    if (first >= m_list->count() || afterLast <= first)
        return std::nullopt;
    return Range{first, afterLast - 1};
}

int CategoryListController::targetOffset() const
{
    // A row at 500 in a view 400 high with alignment -0.005 gives 500 + 2 = 502. Callers must have
    // checked both pointers.
    const qreal wanted = m_list->rowRect(m_index).y() - m_alignment * m_view->viewport()->height();
    return qBound(0, int(std::lround(wanted)), m_view->verticalScrollBar()->maximum());
}

void CategoryListController::animateTo(int index, int durationMs, std::function<qreal(qreal)> curve, qreal alignment)
{
    if (!m_view || !m_list || index < 0 || index >= m_list->count())
        return;
    m_index = index;
    m_alignment = alignment;
    m_from = m_view->offset();
    // The animation is created and connected once, then reused. Its handler reads the members, so
    // a new request during a run retargets it from the current offset.
    if (!m_animation) {
        m_animation = new tovrik_ui::TimedAnimation(durationMs, std::move(curve), this);
        connect(m_animation, &tovrik_ui::TimedAnimation::valueChanged, this, [this](qreal t) {
            if (!m_view || !m_list)
                return;
            // The target is read again each frame: entries built on the way may correct the estimate.
            const int target = targetOffset();
            m_view->verticalScrollBar()->setValue(int(std::lround(m_from + (target - m_from) * t)));
        });
    } else {
        m_animation->setDuration(durationMs);
        m_animation->setCurve(std::move(curve));
    }
    m_animation->start();
}

bool CategoryListController::isAnimating() const
{
    return m_animation && m_animation->isRunning();
}

} // namespace tovrik
