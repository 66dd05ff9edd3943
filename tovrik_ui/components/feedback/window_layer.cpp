/*
 * Helps a widget that covers its parent window: takes input events, follows the window's size and
 * stacking, and detaches the layer at the end. The functions keep no state of their own; the
 * layer's parent widget is taken to be the window.
 */
#include "tovrik_ui/components/feedback/window_layer.h"

#include <QMetaObject>
#include <QWidget>

namespace tovrik_ui::window_layer {

bool takeInput(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: event->accept(); return true;
    default: return false;
    }
}

void followWindow(QWidget *layer, QObject *watched, QEvent *event, std::function<bool()> open,
                  const std::function<void()> &place)
{
    if (watched != layer->parentWidget())
        return;
    // The raise is queued, and open() is asked again when it runs, because the layer may have
    // closed in between.
    if (event->type() == QEvent::Resize)
        place();
    else if (event->type() == QEvent::ChildAdded && open())
        QMetaObject::invokeMethod(layer, [layer, open] { if (open()) layer->raise(); }, Qt::QueuedConnection);
}

void leave(QWidget *layer)
{
    if (QWidget *window = layer->parentWidget())
        window->removeEventFilter(layer);
    layer->hide();
    // Deferred, so the call may come from one of the layer's own event handlers.
    layer->deleteLater();
}

} // namespace tovrik_ui::window_layer
