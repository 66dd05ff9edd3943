/*
 * Turns mouse, keyboard and show events into taps, press motion, ink and hover state, which
 * subclasses draw from their paintEvent. A press sets a down flag that the matching release
 * consumes, and the tap runs only if the pointer is still inside. Changes in the press, ink and
 * entry animations each schedule a repaint, so painting just reads their current state.
 */
#include "tovrik_ui/utils/tappable_widget.h"

#include "tovrik_ui/utils/box_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tovrik_ui {

TappableWidget::TappableWidget(QWidget *parent) : KitWidget(parent)
{
    connect(&m_press, &PressScale::changed, this, qOverload<>(&QWidget::update));
    connect(&m_ink, &InkRipple::changed, this, qOverload<>(&QWidget::update));
}

QPainterPath TappableWidget::inkShape() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void TappableWidget::paintInk(QPainter &painter) const
{
    const CustomColorScheme &s = scheme();
    if (m_hovered && hasTap()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(inkShape(), CustomColorScheme::withAlpha(s.textPrimary, 0x0A));
        painter.restore();
    }
    if (m_ink.isActive())
        m_ink.paint(painter, inkShape(), InkRipple::splashColor(s));
}

void TappableWidget::paintFocusRing(QPainter &painter) const
{
    applyMotion(painter);
    KitWidget::paintFocusRing(painter);
}

void TappableWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Tab reaches the widget only while it has a tap, and a click does not take the focus.
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void TappableWidget::tap()
{
    if (m_onTap) {
        // The copy keeps the callable alive while it runs, even if the callback calls setOnTap.
        auto callback = m_onTap; // the callback may replace or delete this widget's state
        callback();
    }
}

void TappableWidget::setEntry(CEntryType type, int delayMs, int durationMs)
{
    delete m_entry;
    m_entry = new EntryMotion(type, delayMs, durationMs, this);
    connect(m_entry, &EntryMotion::changed, this, qOverload<>(&QWidget::update));
    // An already visible widget gets no show event to start the entry, so it starts here.
    if (isVisible())
        m_entry->start();
    update();
}

MotionTransform TappableWidget::motion() const
{
    const MotionTransform press{1, m_press.scale(), {}};
    return m_entry ? m_entry->transform().then(press) : press;
}

void TappableWidget::refreshAccessibleName()
{
    const QString name = accessibleText();
    if (name != accessibleName())
        setAccessibleName(name);
}

void TappableWidget::mousePressEvent(QMouseEvent *event)
{
    // Other buttons and untracked presses go to QWidget, which ignores them so that the parent can
    // take them.
    if (event->button() != Qt::LeftButton || !tracksPress()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_down = true;
    if (pressEffectEnabled())
        m_press.setPressed(true);
    if (inkEnabled()) {
        const QPainterPath shape = inkShape();
        // A press outside the ink shape still counts as a press and can tap; it only makes no
        // splash.
        if (shape.contains(event->position()))
            m_ink.press(event->position(), shape.boundingRect());
    }
    event->accept();
}

void TappableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Tests the down flag rather than tracksPress, so a press whose callback was removed meanwhile
    // is still ended.
    if (event->button() != Qt::LeftButton || !m_down) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_down = false;
    // Reset whatever pressEffectEnabled says now, so an effect switched off during the press does
    // not leave the widget shrunk.
    m_press.setPressed(false);
    event->accept();
    // The whole rectangle counts here, not the ink shape.
    const bool inside = rect().contains(event->position().toPoint());
    inside ? m_ink.release() : m_ink.cancel();
    if (inside)
        tap(); // last: the callback may delete this widget
}

void TappableWidget::keyPressEvent(QKeyEvent *event)
{
    if (hasTap() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TappableWidget::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    KitWidget::enterEvent(event);
}

void TappableWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    KitWidget::leaveEvent(event);
}

void TappableWidget::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    if (m_entry)
        m_entry->start();
    // Read on show rather than in the constructor, where the virtual accessibleText would not
    // reach a subclass's override.
    refreshAccessibleName();
}

} // namespace tovrik_ui
