/*
 * Scrolls one content widget by moving it inside the viewport, with the vertical bar's value as
 * the one record of the position. relayout() does the measuring: it asks the content for its
 * height at the viewport's width, sets the bar's range and places the content. Resizes, layout
 * requests and a change of fill mode lead to it, and a new content height is announced so that a
 * container can resize the view.
 */
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"

#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/modal_sheet/asked_height.h"
#include "tovrik_ui/modal_sheet/scroll_controller.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

namespace tovrik_ui {

SegmentScrollView::SegmentScrollView(QWidget *content, QWidget *parent) : QAbstractScrollArea(parent), m_content(content)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    // Scrolled by wheel, scrollbar and the focus moving inside it; not a stop of its own for Tab.
    setFocusPolicy(Qt::NoFocus);
    m_content->setParent(viewport());
    m_content->installEventFilter(this);
    new CScrollbar(this, false);
    // The signal covers the whole application, so focus landing outside the content is filtered
    // out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_content->isAncestorOf(now))
            ensureVisible(now);
    });
    relayout();
}

void SegmentScrollView::ensureVisible(QWidget *widget)
{
    const QRect rect(widget->mapTo(m_content, QPoint(0, 0)), widget->size());
    QScrollBar *bar = verticalScrollBar();
    const int top = bar->value(), bottom = top + viewport()->height();
    if (rect.top() < top)
        bar->setValue(rect.top());
    else if (rect.bottom() + 1 > bottom)
        bar->setValue(std::min(rect.top(), rect.bottom() + 1 - viewport()->height()));
}

SegmentScrollView::~SegmentScrollView()
{
    // The controller is shared and may outlive this view, so it is released here.
    if (m_controller)
        m_controller->detach(this);
}

void SegmentScrollView::setFillViewport(bool fill)
{
    m_fillViewport = fill;
    relayout();
}

void SegmentScrollView::setController(std::shared_ptr<ScrollController> controller)
{
    if (m_controller)
        m_controller->detach(this);
    m_controller = std::move(controller);
    if (m_controller)
        m_controller->attach(this);
}

int SegmentScrollView::contentHeight(int width) const
{
    return askedHeight(m_content, width);
}

int SegmentScrollView::offset() const { return verticalScrollBar()->value(); }

QSize SegmentScrollView::sizeHint() const
{
    const int width = m_content->sizeHint().width();
    return {width, contentHeight(std::max(width, viewport()->width()))};
}

void SegmentScrollView::relayout()
{
    // Changing the bar or the geometry below may cause a resize that calls back in; the guard ends
    // such a nested run.
    if (m_relayouting)
        return;
    m_relayouting = true;
    const QSize view = viewport()->size();
    const int natural = contentHeight(view.width());
    const int height = m_fillViewport ? std::max(natural, view.height()) : natural;
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(std::max(1, view.height()));
    // Content 900 high in a view 600 high gives a range of 0 to 300. A smaller range clamps the
    // value, so the content is placed only afterwards.
    bar->setRange(0, std::max(0, height - view.height()));
    m_content->setGeometry(0, -bar->value(), view.width(), height);
    m_relayouting = false;
    // The height before filling is compared, so stretching alone announces nothing. The guard is
    // already released, which lets a listener resize the view and have it laid out again.
    if (natural != m_lastContentHeight) {
        m_lastContentHeight = natural;
        updateGeometry();
        emit contentHeightChanged();
    }
}

void SegmentScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void SegmentScrollView::scrollContentsBy(int, int) { m_content->move(0, -verticalScrollBar()->value()); }

bool SegmentScrollView::viewportEvent(QEvent *event)
{
    // The content's hints changed (its layout has settled by now).
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QAbstractScrollArea::viewportEvent(event);
}

bool SegmentScrollView::eventFilter(QObject *watched, QEvent *event)
{
    // A content that is hidden or not yet shown does not post its requests to the viewport.
    if (watched == m_content && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(this, &SegmentScrollView::relayout, Qt::QueuedConnection);
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace tovrik_ui
