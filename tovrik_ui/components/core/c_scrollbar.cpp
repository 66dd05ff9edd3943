#include "tovrik_ui/components/core/c_scrollbar.h"

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace tovrik_ui {

CScrollbar::CScrollbar(QAbstractScrollArea *area, bool alwaysShown, QWidget *parent)
    : KitWidget(parent ? parent : area), m_area(area), m_bar(area->verticalScrollBar()), m_alwaysShown(alwaysShown)
{
    // Only the native bar's display is switched off; its range, page step and value are still kept
    // up to date and are read here.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->installEventFilter(this);
    connect(m_bar, &QScrollBar::valueChanged, this, &CScrollbar::onScrolled);
    connect(m_bar, &QScrollBar::rangeChanged, this, [this] {
        place();
        update();
    });
    place();
    setVisible(m_alwaysShown && m_bar->maximum() > 0);
}

bool CScrollbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QWidget::eventFilter(watched, event);
}

void CScrollbar::place()
{
    const QRect area = m_area->rect();
    // mapTo() needs an ancestor of the area, so a parent other than the area itself must contain
    // the area.
    const QPoint origin = parentWidget() == m_area ? QPoint() : m_area->mapTo(parentWidget(), QPoint());
    // The widget is 12 + 2 * 8 = 28 wide: in an area 300 wide it starts at x = 272, and the track
    // covers 280 to 292.
    setGeometry(origin.x() + area.width() - thickness - 2 * padding, origin.y(), thickness + 2 * padding, area.height());
    raise();
    if (m_alwaysShown)
        setVisible(m_bar->maximum() > 0);
}

void CScrollbar::onScrolled()
{
    update();
    if (m_alwaysShown)
        return;
    show();
    m_hideTimer = AnimationClock::current()->singleShot(1000, this, [this] {
        // A timeout during a drag leaves the bar shown, so the thumb does not vanish under the
        // pointer.
        if (!m_dragging)
            hide();
    });
}

QRectF CScrollbar::trackRect() const
{
    return QRectF(padding, padding, thickness, std::max(0, height() - 2 * padding));
}

QRectF CScrollbar::thumbRect() const
{
    const QRectF track = trackRect();
    const qreal total = m_bar->maximum() - m_bar->minimum() + m_bar->pageStep();
    if (total <= 0)
        return track;
    // The visible share of the content sets the length, with a floor of 24 so that the thumb can
    // still be grabbed in long content. For a range of 0 to 300, a page step of 100 and a track of
    // 200, the length is 200 * 100 / 400 = 50, and a value of 150 puts the thumb 0.5 * (200 - 50)
    // = 75 below the track's top.
    const qreal length = std::max<qreal>(thickness * 2, track.height() * m_bar->pageStep() / total);
    const qreal range = m_bar->maximum() - m_bar->minimum();
    const qreal fraction = range > 0 ? (m_bar->value() - m_bar->minimum()) / range : 0;
    return QRectF(track.left(), track.top() + fraction * (track.height() - length), thickness, length);
}

void CScrollbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = scheme();
    BoxPainter::paintBox(painter, trackRect(), CornerRadii::all(999), s.surfaceInput);
    BoxPainter::paintBox(painter, thumbRect(), CornerRadii::all(999), s.surfaceElevated2);
}

void CScrollbar::mousePressEvent(QMouseEvent *event)
{
    const QRectF thumb = thumbRect();
    if (thumb.contains(event->position())) {
        m_dragging = true;
        // Remembers where the thumb was grabbed; without it the thumb's top would jump to the
        // pointer on the first move.
        m_dragOffset = event->position().y() - thumb.top();
    }
    event->accept();
}

void CScrollbar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QRectF track = trackRect(), thumb = thumbRect();
    // The inverse of thumbRect(): the thumb's top can travel the track's height less its own. With
    // 150 of room, a top 75 down gives 0.5, which is value 150 in a range of 0 to 300. A track no
    // longer than the thumb leaves nothing to divide by, so the move is ignored.
    const qreal room = track.height() - thumb.height();
    if (room <= 0)
        return;
    const qreal fraction = std::clamp((event->position().y() - m_dragOffset - track.top()) / room, 0.0, 1.0);
    m_bar->setValue(m_bar->minimum() + qRound(fraction * (m_bar->maximum() - m_bar->minimum())));
}

void CScrollbar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

} // namespace tovrik_ui
