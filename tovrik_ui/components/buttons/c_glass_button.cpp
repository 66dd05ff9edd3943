/*
 * Draws a button over a blurred picture of its own surroundings and keeps that picture up to date.
 * An application-wide watcher and the button's own events both lead to a queued refresh, which
 * grabs the parent, blurs the result and asks for a repaint; the paint event only draws the stored
 * picture. A flag shared by all glass buttons is set during a grab, so that they neither paint nor
 * react to the repaints it causes.
 */
#include "tovrik_ui/components/buttons/c_glass_button.h"

#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintEvent>
#include <QPainter>

namespace tovrik_ui {

namespace {
bool grabbing = false; // keeps a glass button out of the picture of its own background
} // namespace

// Sees every widget's repaint (one application event filter for all glass buttons) and tells the
// buttons whose backdrop it changes.
class CGlassButton::BackdropWatcher : public QObject {
public:
    static BackdropWatcher &instance()
    {
        // Created on first use and never deleted, so it is still there for each button that calls
        // remove() from its destructor.
        static auto *watcher = new BackdropWatcher;
        return *watcher;
    }
    void add(CGlassButton *button)
    {
        // The filter sees every event of the application, so it is installed only while at least
        // one button is registered.
        if (m_buttons.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
        m_buttons.append(button);
    }
    void remove(CGlassButton *button)
    {
        m_buttons.removeOne(button);
        if (m_buttons.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || grabbing || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<const QWidget *>(watched);
        const QRect region = static_cast<const QPaintEvent *>(event)->rect();
        for (CGlassButton *button : std::as_const(m_buttons)) {
            // The refresh is only queued here, so nothing is grabbed in the middle of another
            // widget's painting and the list does not change during the loop.
            if (button->isVisible() && button->isBackdropChange(widget, region))
                button->scheduleRefresh();
        }
        return false;
    }

private:
    QList<CGlassButton *> m_buttons;
};

CGlassButton::Metrics CGlassButton::metrics(CGlassButtonSize size)
{
    switch (size) {
    case CGlassButtonSize::small: return {16, AppTextStyles::regular14(), 8, 8};
    case CGlassButtonSize::medium: return {20, AppTextStyles::bold16(), 12, 8};
    case CGlassButtonSize::large: return {24, AppTextStyles::bold20(), 16, 12};
    }
    return {16, AppTextStyles::regular14(), 8, 8};
}

CGlassButton::CGlassButton(IconData icon, const UiText &label, CGlassButtonSize size, std::function<void()> onTap,
                           QWidget *parent)
    : TappableWidget(parent), m_icon(icon), m_label(label), m_size(size)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    BackdropWatcher::instance().add(this);
}

// The watcher holds plain pointers, so a button has to leave its list before it is gone.
CGlassButton::~CGlassButton() { BackdropWatcher::instance().remove(this); }

bool CGlassButton::isBackdropChange(const QWidget *widget, const QRect &region) const
{
    const QWidget *parent = parentWidget();
    if (!parent || widget == this)
        return false;
    // The widget is the parent, or lies in a sibling below this button.
    const QWidget *sibling = widget;
    // Climbs from the repainted widget to the direct child of the parent that contains it.
    // Reaching a window first means the widget lies outside the parent, and the result is null.
    // Getting through also proves that the parent is an ancestor, which mapTo() below relies on.
    while (sibling && sibling != parent && sibling->parentWidget() != parent)
        sibling = sibling->isWindow() ? nullptr : sibling->parentWidget();
    if (!sibling)
        return false;
    if (sibling != parent) {
        const QObjectList &order = parent->children(); // bottom to top
        if (order.indexOf(const_cast<QWidget *>(sibling)) > order.indexOf(const_cast<CGlassButton *>(this)))
            return false;
    }
    // A repaint of no more than the button's own area is the button's own (a hover, a press):
    // what lies behind repaints under it and has not changed.
    const QRect changed(widget->mapTo(parent, region.topLeft()), region.size());
    // With the button at 100,100 and 80 by 40, a repaint of just that area is ignored, while one
    // of 400 by 300 from the parent's corner counts. This also stops a loop: the update() that
    // ends a refresh repaints no more than the button's area.
    return changed.intersects(geometry()) && !geometry().contains(changed);
}

QSize CGlassButton::sizeHint() const
{
    const Metrics m = metrics(m_size);
    const bool hasLabel = !textOf(m_label.text()).isEmpty();
    const QSizeF text = hasLabel ? m_label.block(texts(), m.label).lineSize() : QSizeF();
    const bool both = !m_icon.isNull() && hasLabel;
    // A medium button with an icon and a label 100 by 22 gives 20 + 8 + 100 = 128 wide, and 128 +
    // 2 * 12 = 152 with padding; the height is max(20, 22) + 24 = 46. The gap counts only when
    // both parts are there.
    const qreal w = (m_icon.isNull() ? 0 : m.iconSize) + (both ? m.gap : 0) + text.width();
    const qreal h = std::max(m_icon.isNull() ? 0 : m.iconSize, text.height());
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
    // A parent that grows or shrinks can change the backdrop even when the button itself stays
    // where it is.
    if (watched == m_watchedParent && event->type() == QEvent::Resize)
        scheduleRefresh();
    return TappableWidget::eventFilter(watched, event);
}

void CGlassButton::watchParent()
{
    if (m_watchedParent == parentWidget())
        return;
    // The pointer turns null by itself when the old parent has been destroyed, so the filter is
    // only taken off a living widget.
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

// The picture behind the button is taken outside any paint event (grabbing the parent while
// painting would repaint recursively), once per burst of changes.
void CGlassButton::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the work starts, so a change reported from here on can queue the next
        // refresh. The call is bound to the button and is dropped if the button is destroyed
        // first.
        m_refreshPending = false;
        refreshBackground();
    }, Qt::QueuedConnection);
}

void CGlassButton::refreshBackground()
{
    QWidget *parent = parentWidget();
    // Without a parent, a visible state or a size there is nothing to grab; the old picture is
    // dropped, and painting falls back to the white tint alone.
    if (!parent || grabbing || !isVisible() || size().isEmpty()) {
        m_background = {};
        return;
    }
    // grab() paints the parent and its children before it returns, so the flag has to be set
    // around exactly this call.
    grabbing = true;
    const QPixmap behind = parent->grab(geometry());
    grabbing = false;
    QGraphicsScene scene;
    // The scene owns the item and the item owns the effect, so both go away with the scene at the
    // end of this method.
    auto *item = scene.addPixmap(behind);
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(16 * 2); // Qt's blur radius spans about two sigmas
    item->setGraphicsEffect(blur);
    QImage out(behind.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(behind.devicePixelRatio());
    // A new QImage holds undefined pixels, so it has to be cleared before the scene is drawn over
    // it.
    out.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is stored. The source rectangle is
        // limited to the button's area because the blur spreads past the edges of the picture.
        QPainter p(&out);
        scene.render(&p, QRectF(), QRectF(0, 0, width(), height()));
    }
    m_background = out;
    ++m_backdropCount;
    update();
}

void CGlassButton::paintEvent(QPaintEvent *)
{
    if (grabbing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    const QPainterPath shape = BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12));
    painter.save();
    painter.setClipPath(shape);
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
    // The alpha 0x1A is 26 of 255, about 10 %.
    painter.fillPath(shape, QColor::fromRgba(0x1AFFFFFF));
    painter.restore();
    const Metrics m = metrics(m_size);
    const QColor white = K::white100();
    const QSize hint = sizeHint();
    // Centres the content without its padding: a button 200 wide with content of 128 starts at
    // (200 - 128) / 2 = 36.
    qreal x = (width() - (hint.width() - 2 * m.padding)) / 2;
    const QRectF inner = QRectF(rect()).adjusted(m.padding, m.padding, -m.padding, -m.padding);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(x, inner.center().y() - m.iconSize / 2, m.iconSize, m.iconSize), m_icon,
                           m.iconSize, white);
        x += m.iconSize + (textOf(m_label.text()).isEmpty() ? 0 : m.gap);
    }
    if (!textOf(m_label.text()).isEmpty())
        m_label.block(texts(), m.label.copyWith(white)).paintLine(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()));
}

} // namespace tovrik_ui
