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
    : QWidget(parent ? parent : area), area_(area), bar_(area->verticalScrollBar()), alwaysShown_(alwaysShown)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->installEventFilter(this);
    connect(bar_, &QScrollBar::valueChanged, this, &CScrollbar::onScrolled);
    connect(bar_, &QScrollBar::rangeChanged, this, [this] {
        place();
        update();
    });
    place();
    setVisible(alwaysShown_ && bar_->maximum() > 0);
}

bool CScrollbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QWidget::eventFilter(watched, event);
}

void CScrollbar::place()
{
    const QRect area = area_->rect();
    const QPoint origin = parentWidget() == area_ ? QPoint() : area_->mapTo(parentWidget(), QPoint());
    setGeometry(origin.x() + area.width() - thickness - 2 * padding, origin.y(), thickness + 2 * padding, area.height());
    raise();
    if (alwaysShown_)
        setVisible(bar_->maximum() > 0);
}

void CScrollbar::onScrolled()
{
    update();
    if (alwaysShown_)
        return;
    show();
    hideTimer_ = AnimationClock::current()->singleShot(1000, this, [this] {
        if (!dragging_)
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
    const qreal total = bar_->maximum() - bar_->minimum() + bar_->pageStep();
    if (total <= 0)
        return track;
    const qreal length = std::max<qreal>(thickness * 2, track.height() * bar_->pageStep() / total);
    const qreal range = bar_->maximum() - bar_->minimum();
    const qreal fraction = range > 0 ? (bar_->value() - bar_->minimum()) / range : 0;
    return QRectF(track.left(), track.top() + fraction * (track.height() - length), thickness, length);
}

void CScrollbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = AppTheme::of(this);
    BoxPainter::paintBox(painter, trackRect(), CornerRadii::all(999), s.surfaceInput);
    BoxPainter::paintBox(painter, thumbRect(), CornerRadii::all(999), s.surfaceElevated2);
}

void CScrollbar::mousePressEvent(QMouseEvent *event)
{
    const QRectF thumb = thumbRect();
    if (thumb.contains(event->position())) {
        dragging_ = true;
        dragOffset_ = event->position().y() - thumb.top();
    }
    event->accept();
}

void CScrollbar::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    const QRectF track = trackRect(), thumb = thumbRect();
    const qreal room = track.height() - thumb.height();
    if (room <= 0)
        return;
    const qreal fraction = std::clamp((event->position().y() - dragOffset_ - track.top()) / room, 0.0, 1.0);
    bar_->setValue(bar_->minimum() + qRound(fraction * (bar_->maximum() - bar_->minimum())));
}

void CScrollbar::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

} // namespace tovrik_ui
