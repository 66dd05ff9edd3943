#include "tovrik_ui/components/buttons/c_glass_button.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

namespace tovrik_ui {

namespace {
bool grabbing = false; // keeps a glass button out of the picture of its own background
} // namespace

CGlassButton::Metrics CGlassButton::metrics(CGlassButtonSize size)
{
    switch (size) {
    case CGlassButtonSize::small: return {16, AppTextStyles::regular14(), 8, 8};
    case CGlassButtonSize::medium: return {20, AppTextStyles::bold16(), 12, 8};
    case CGlassButtonSize::large: return {24, AppTextStyles::bold20(), 16, 12};
    }
    return {16, AppTextStyles::regular14(), 8, 8};
}

CGlassButton::CGlassButton(IconData icon, const QString &label, CGlassButtonSize size, std::function<void()> onTap,
                           QWidget *parent)
    : TappableWidget(parent), icon_(icon), label_(label), size_(size)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CGlassButton::sizeHint() const
{
    const Metrics m = metrics(size_);
    const QSizeF text = label_.isEmpty() ? QSizeF() : TextPainter::lineSize(label_, m.label);
    const bool both = !icon_.isNull() && !label_.isEmpty();
    const qreal w = (icon_.isNull() ? 0 : m.iconSize) + (both ? m.gap : 0) + text.width();
    const qreal h = std::max(icon_.isNull() ? 0 : m.iconSize, text.height());
    return QSizeF(w + 2 * m.padding, h + 2 * m.padding).toSize();
}

bool CGlassButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        watchParent();
        scheduleRefresh();
        break;
    default:
        break;
    }
    return TappableWidget::event(event);
}

bool CGlassButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedParent_ && event->type() == QEvent::Resize)
        scheduleRefresh();
    return TappableWidget::eventFilter(watched, event);
}

void CGlassButton::watchParent()
{
    if (watchedParent_ == parentWidget())
        return;
    if (watchedParent_)
        watchedParent_->removeEventFilter(this);
    watchedParent_ = parentWidget();
    if (watchedParent_)
        watchedParent_->installEventFilter(this);
}

// The picture behind the button is taken outside any paint event (grabbing the parent while
// painting would repaint recursively), once per burst of changes.
void CGlassButton::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        refreshPending_ = false;
        refreshBackground();
    }, Qt::QueuedConnection);
}

void CGlassButton::refreshBackground()
{
    QWidget *parent = parentWidget();
    if (!parent || grabbing || !isVisible()) {
        background_ = {};
        return;
    }
    grabbing = true;
    const QPixmap behind = parent->grab(geometry());
    grabbing = false;
    QGraphicsScene scene;
    auto *item = scene.addPixmap(behind);
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(16 * 2); // Qt's blur radius spans about two sigmas
    item->setGraphicsEffect(blur);
    QImage out(behind.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(behind.devicePixelRatio());
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        scene.render(&p, QRectF(), QRectF(0, 0, width(), height()));
    }
    background_ = out;
    update();
}

void CGlassButton::paintEvent(QPaintEvent *)
{
    if (grabbing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12));
    painter.save();
    painter.setClipPath(shape);
    if (!background_.isNull())
        painter.drawImage(rect(), background_);
    painter.fillPath(shape, QColor::fromRgba(0x1AFFFFFF));
    painter.restore();
    const Metrics m = metrics(size_);
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QSize hint = sizeHint();
    qreal x = (width() - (hint.width() - 2 * m.padding)) / 2;
    const QRectF inner = QRectF(rect()).adjusted(m.padding, m.padding, -m.padding, -m.padding);
    if (!icon_.isNull()) {
        IconPainter::paint(painter, QRectF(x, inner.center().y() - m.iconSize / 2, m.iconSize, m.iconSize), icon_,
                           m.iconSize, white);
        x += m.iconSize + (label_.isEmpty() ? 0 : m.gap);
    }
    if (!label_.isEmpty())
        TextPainter::paintLine(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()), label_, m.label.copyWith(white));
}

} // namespace tovrik_ui
