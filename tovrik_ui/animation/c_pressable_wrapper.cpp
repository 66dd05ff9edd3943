/*
 * Follows left-button presses on the child and everything inside it through one event filter. A
 * press drives m_press, whose changes become the wrapper's transform, and a release inside the
 * wrapper runs the tap callback.
 */
#include "tovrik_ui/animation/c_pressable_wrapper.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPointer>

namespace tovrik_ui {

CPressableWrapper::CPressableWrapper(QWidget *child, std::function<void()> onTap, bool enabled, QWidget *parent)
    : MotionWrapper(child, parent), m_onTap(std::move(onTap)), m_enabled(enabled)
{
    // With neither effect nor callback there is nothing to follow, so no filter is installed.
    if (!m_enabled && !m_onTap)
        return;
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    if (m_enabled)
        connect(&m_press, &PressScale::changed, this, [this] { setTransform({1, m_press.scale(), {}}); });
    watch(this);
}

void CPressableWrapper::watch(QObject *object)
{
    // Mouse events go to the innermost widget first, so the filter must sit on every descendant;
    // ChildAdded extends it to widgets added later.
    object->installEventFilter(this);
    for (QObject *c : object->children()) {
        if (c->isWidgetType())
            watch(c);
    }
}

bool CPressableWrapper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *added = static_cast<QChildEvent *>(event)->child();
        if (added->isWidgetType())
            watch(added);
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_down = true;
            if (m_enabled)
                m_press.setPressed(true);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_down)
            break;
        // A release that a child ignores travels on to its parents and meets this filter again.
        // Clearing m_down on the first encounter keeps the tap to one call.
        m_down = false;
        m_press.setPressed(false);
        // The event's own position is relative to the watched widget, hence the detour over global
        // coordinates.
        if (!m_onTap || !rect().contains(mapFromGlobal(mouse->globalPosition().toPoint())))
            break;
        // The callback may close the screen and delete this wrapper (and the child the event is
        // for): call a copy, and let the event go no further when the wrapper is gone.
        QPointer<CPressableWrapper> self(this);
        auto callback = m_onTap;
        callback();
        if (!self)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik_ui
